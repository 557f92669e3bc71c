/*
 * Runs the base release, then takes a projectile from the pool and fills in its numbers before
 * aiming it at the target.
 */
#include "game/skills/styles/DeadlyShowerSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/ProjectileToTarget.h"

namespace {
constexpr float kHitSeconds = 0.5f;
}  // namespace

void DeadlyShowerSkill::StartReleaseDamage() {
    ProjectileSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    Entity* aimed = target.Get();
    // The base release has already run here, so only the shot is dropped when the caster or target
    // is gone.
    if (owner == nullptr || aimed == nullptr) return;
    const glm::vec3 hand = PayloadPool::AnchorPoint(*owner, EquipmentPosition::RIGHT_HAND);
    auto* shot = PayloadPool::Spawn(projectileTemplate.Get(), hand, glm::quat(1, 0, 0, 0))
                     .GetComponent<ProjectileToTarget>();
    if (shot == nullptr) return;
    shot->caster = owner;
    shot->speed = speed;
    shot->hitLifeTime = kHitSeconds;
    // Damage is worked out at launch and travels with the shot.
    shot->damage = percentDamage();
    shot->interactLayer = interactLayer;
    shot->stunChance = stunChance;
    shot->stunTime = stunTime;
    shot->hitAudioClip = impactAudio;
    shot->SetTarget(aimed, PayloadPool::BodyOffset(*aimed));
}
