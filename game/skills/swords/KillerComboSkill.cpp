/*
 * Deals one blow of the combo, sounding even when it reaches nobody.
 */
#include "game/skills/swords/KillerComboSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"

void KillerComboSkill::ApplyDamage() {
    PlayAtCaster(impactAudio);
    Entity* owner = caster.Get();
    // A cone of no opening holds nobody.
    if (owner == nullptr || !(affectedAngle > 0)) return;
    // With the default 2 turns, a percentDamage() of 100 gives 50 per blow.
    const float share = percentDamage() / static_cast<float>(numOfAttackTurn);
    ForEachAttackable(owner->position(), castRange(), affectedAngle, [&](Entity* victim, eng::Collider*) {
        SkillHits::Damage(caster.Get(), victim, share);
        return true;
    });
}
