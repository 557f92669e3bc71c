/*
 * Adds the blow to the inherited dash: the release shows the attack effect, then hits each
 * collider found in the front half-circle, measured from where the caster stands by then.
 */
#include "game/skills/styles/HeavyWaterPunchSkill.h"

#include "game/entities/Entity.h"

namespace {
// The blow covers the front half-circle.
constexpr float kStrikeAngle = 180;
}  // namespace

void HeavyWaterPunchSkill::StartReleaseDamage() {
    DashInSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ShowAttackEffect();
    ForEachAttackable(owner->position(), attackRange, kStrikeAngle, [this](Entity* victim, eng::Collider*) {
        Hit(victim, percentDamage());
        return true;
    });
}
