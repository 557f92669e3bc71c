/*
 * Scatters the mines of one release and hands each its settings. The skill keeps no handle to
 * them: after SetupExplode a mine runs on its own timer and trigger.
 */
#include "game/skills/fruits/LandMinesSkill.h"

#include "engine/core/Random.h"
#include "game/entities/Entity.h"
#include "game/skills/fruits/LandMineBomb.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// Mines start this high above their spot and fall onto the ground below.
constexpr float kMineDropHeight = 100;
}  // namespace

void LandMinesSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || bombCount <= 0) return;
    const glm::vec3 base = transform()->position();
    // The check above keeps bombCount from being zero here. With 4 mines and a percentDamage() of
    // 100, each carries 25.
    const float share = percentDamage() / static_cast<float>(bombCount);
    for (int32_t i = 0; i < bombCount; ++i) {
        // The two axes are drawn apart, which fills a square: at range 3 a corner mine can lie
        // about 4.2 from the centre.
        const float dx = eng::Random::Range(-range, range);
        const float dz = eng::Random::Range(-range, range);
        eng::SpawnHandle spawn =
            PayloadPool::Spawn(landMineBombTemplate.Get(), base + glm::vec3(dx, kMineDropHeight, dz),
                               owner->transform()->rotation());
        if (LandMineBomb* mine = spawn.GetComponent<LandMineBomb>())
            mine->SetupExplode(owner, explodeDuration, explodeRange, share, isExplodeAoe, lifeTime,
                               impactAudio, interactLayer);
    }
}
