/*
 * Shows a timed effect at the caster and deals the damage in one box query at the release, with no
 * state kept between casts.
 */
#include "game/skills/styles/SteamChargedFistSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kSteamFistEffectSeconds = 1.5f;
}  // namespace

void SteamChargedFistSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(effectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                          kSteamFistEffectSeconds);
    // The box is sized by the cast range and damageWidth, and interactLayer limits what it can
    // find.
    SkillHits::ForEachEntity(
        SkillHits::FrontBox(*owner, castRange(), damageWidth, interactLayer),
        [this](Entity* victim, eng::Collider*) { SkillHits::Damage(caster.Get(), victim, percentDamage()); });
}
