#include "game/skills/styles/BarrageSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// The last blow lands this long before the end; the arms come down then.
constexpr float kBarrageTail = 0.5f;
}  // namespace

void BarrageSkill::OnCastingStarted() {
    TurnSkill::OnCastingStarted();
    SpreadTurns(kBarrageTail);
    CastingOffAfter(castTime - kBarrageTail);
}

void BarrageSkill::ApplyDamage() {
    // At the skill's own object, on the caster's weapon.
    PayloadPool::PlaySound(impactAudio, transform());
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const float share = percentDamage() / static_cast<float>(numOfAttackTurn);
    SkillHits::ForEachEntity(
        SkillHits::FrontBox(*owner, castRange(), static_cast<float>(damageWidth), interactLayer),
        [&](Entity* victim, eng::Collider*) { SkillHits::Damage(caster.Get(), victim, share); });
}
