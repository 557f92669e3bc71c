/*
 * Fires two projectiles from one release, both through SpawnProjectile and each with the full
 * percentDamage().
 */
#include "game/skills/swords/WhirlwindSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/ProjectileToPos.h"

void WhirlwindSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    // With an offset of 1 and a cast range of 10, this one starts 1 unit to the left and flies 10,
    // the next 1 unit to the right and flies 5.
    SpawnProjectile(castRange(), speed1, -offset);
    SpawnProjectile(castRange() * 0.5f, speed2, offset);
}

void WhirlwindSkill::SpawnProjectile(float range, float speed, float side) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    eng::Transform* body = owner->transform();
    const glm::vec3 at = owner->position() + body->right() * side;
    PayloadPool::SpawnFor(energyTemplate.Get(), owner->position(), body->rotation(), lifeTime);
    ProjectileToPos::Fire(projectileTemplate.Get(), at, body->rotation(),
                          {owner, range, speed, percentDamage(), interactLayer, eng::Ease::Linear});
}
