/*
 * Fires one projectile at the release and leaves the flight and the hits to it. The energy effect
 * uses the skill object's own transform, while the blade starts 1 unit above the caster's position
 * and takes the caster's rotation.
 */
#include "game/skills/swords/AirSlashSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/ProjectileToPos.h"

namespace {
constexpr float kAirSlashEnergySeconds = 1.5f;
}  // namespace

void AirSlashSkill::StartReleaseDamage() {
    ProjectileSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(energyEffectTemplate.Get(), transform()->position(), transform()->rotation(),
                          kAirSlashEnergySeconds);
    ProjectileToPos::Fire(airSlashTemplate.Get(), owner->position() + glm::vec3(0, 1, 0),
                          owner->transform()->rotation(),
                          {owner, castRange(), speed, percentDamage(), interactLayer, eng::Ease::InQuart});
}
