/*
 * Turns one release into a series of timed ReleaseDamage calls, which share the skill's damage
 * between them. The effect at the caster shows even without a target, but the sound and the hits
 * need one at the release.
 */
#include "game/skills/swords/SmokeApparitionSkill.h"

#include <algorithm>

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kShortestEffect = 0.05f;
}  // namespace

void SmokeApparitionSkill::StartReleaseDamage() {
    DashInSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ShowAttackEffect();
    if (owner->target.Get() == nullptr || releaseDamageCount < 1) return;
    PlayAtCaster(impactAudio);
    // With a castTime of 2 and 4 hits the step is 0.5, so the loop schedules delays of 1.5, 1.0,
    // 0.5 and 0.
    const double step = static_cast<double>(castTime) / releaseDamageCount;
    // The last one scheduled falls at once, the first a step short of the cast time.
    for (int i = 1; i <= releaseDamageCount; ++i)
        Invoke("ReleaseDamage", castTime - step * i, [this] { ReleaseDamage(); });
}

void SmokeApparitionSkill::ReleaseDamage() {
    Entity* owner = caster.Get();
    if (owner == nullptr || releaseDamageCount < 1) return;
    Entity* victim = owner->target.Get();
    // A victim or caster without a health component is not treated as dead; only a known health of
    // zero or less stops the hit.
    const Health* victimHealth = victim ? victim->health.Get() : nullptr;
    const Health* ownHealth = owner->health.Get();
    if (victim == nullptr || (victimHealth && victimHealth->current() <= 0) ||
        (ownHealth && ownHealth->current() <= 0))
        return;
    // Each of 4 hits deals a quarter, so a full flurry adds up to percentDamage().
    Hit(victim, percentDamage() / static_cast<float>(releaseDamageCount));
    // Always timed, so a hit effect is never left out.
    eng::SpawnHandle hit =
        PayloadPool::SpawnFor(hitEffect.Get(), victim->position() + PayloadPool::BodyOffset(*victim),
                              owner->transform()->rotation(), std::max(hitEffectTime, kShortestEffect));
    PayloadPool::PlayParticles(hit.gameObject());
}
