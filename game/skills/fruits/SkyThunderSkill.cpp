/*
 * Turns one release into a volley: a single loop spawns the strikes at once and hands each its own
 * delay, blast numbers and owner, so the skill runs no timer for them afterwards.
 */
#include "game/skills/fruits/SkyThunderSkill.h"

#include <string>

#include "engine/core/Random.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/SkyThunderObject.h"

namespace {
// Strikes start this high over the skill and drop onto the ground.
constexpr float kStrikeSkyHeight = 100;
}  // namespace

void SkyThunderSkill::OnFieldsRead() {
    if (bombCount < 1)
        PayloadPool::LogRefused(*this, "bombCount is " + std::to_string(bombCount) + ", below 1");
}

void SkyThunderSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    // The count check also keeps the divisions by count below off zero.
    if (owner == nullptr || bombCount < 1) return;
    const glm::vec3 origin = transform()->position();
    const float reach = castRange();
    const float count = static_cast<float>(bombCount);
    for (int32_t i = 0; i < bombCount; ++i) {
        const float dx = eng::Random::Range(-reach, reach);
        const float dz = eng::Random::Range(-reach, reach);
        auto* strike = PayloadPool::Spawn(skyThunderTemplate.Get(),
                                          {origin.x + dx, origin.y + kStrikeSkyHeight, origin.z + dz},
                                          owner->transform()->rotation())
                           .GetComponent<SkyThunderObject>();
        if (strike == nullptr) continue;
        // With the default lightDelay of 1 and bombCount of 5 the strikes wait 0, 0.2, 0.4, 0.6
        // and 0.8 seconds; one that failed to spawn takes its fifth of the damage with it.
        strike->SetupExplode(owner, effectDuration, explodeRange, percentDamage() / count,
                             lightDelay / count * static_cast<float>(i), explodeDelay, impactAudio,
                             interactLayer);
    }
}
