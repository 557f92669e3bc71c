#include "game/skills/swords/KillerComboSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"

void KillerComboSkill::ApplyDamage() {
    PlayAtCaster(impactAudio);
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const float share = percentDamage() / static_cast<float>(numOfAttackTurn);
    SkillHits::ForEachEntity(
        SkillHits::Cone(*owner, castRange(), affectedAngle, interactLayer),
        [&](Entity* victim, eng::Collider*) { SkillHits::Damage(caster.Get(), victim, share); });
}
