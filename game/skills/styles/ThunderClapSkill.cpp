/*
 * Times two effects around a single all-round strike. The wind is spawned for exactly
 * releaseDamageTime, so it runs out as the clap lands; the smoke has no limit and needs the finish
 * or the cancel to return it.
 */
#include "game/skills/styles/ThunderClapSkill.h"

#include "engine/physics/Collider.h"
#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

void ThunderClapSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    // The handle is kept although the wind is timed, so that a cancel before the release can take
    // it away early.
    if (Entity* owner = caster.Get())
        windEffect = PayloadPool::SpawnFor(windEffectTemplate.Get(), owner->position(),
                                           owner->transform()->rotation(), releaseDamageTime);
}

void ThunderClapSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    smokeEffect =
        PayloadPool::Spawn(smokeEffectTemplate.Get(), owner->position(), owner->transform()->rotation());
    ForEachAttackable(owner->position(), castRange(), 0, [this](Entity* victim, eng::Collider* collider) {
        // Only the body collider counts, so each fighter is hit once.
        if (victim->col.Get() == collider) SkillHits::Damage(caster.Get(), victim, percentDamage());
        return true;
    });
}

void ThunderClapSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    ReturnEffects();
}

void ThunderClapSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    ReturnEffects();
}

void ThunderClapSkill::ReturnEffects() {
    PayloadPool::Return(windEffect);
    PayloadPool::Return(smokeEffect);
    // Emptied so that a later finish or cancel does not return the same effects again.
    windEffect = {};
    smokeEffect = {};
}
