/*
 * Adjusts the inherited whirl: the effect is moved to the caster on each casting update, without
 * being parented to it.
 */
#include "game/skills/swords/ExecutionSkill.h"

#include "game/entities/Entity.h"

void ExecutionSkill::OnUpdateCasting() {
    WhirlSkill::OnUpdateCasting();
    if (eng::Transform* follow = effect.transform())
        if (const Entity* owner = caster.Get()) follow->SetPosition(owner->position());
}

void ExecutionSkill::ApplyDamage() {
    PlayAtCaster(impactAudio);
    WhirlSkill::ApplyDamage();
}

void ExecutionSkill::OnCancelCast(bool noCooldown) {
    WhirlSkill::OnCancelCast(noCooldown);
    // These end the pending turns and the spin.
    delay.Kill();
    rotation.Kill();
}
