#include "game/skills/AOESkill.h"

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "game/data/GameConstant.h"
#include "game/entities/Entity.h"
#include "game/framework/PoolManagerMy.h"
#include "game/framework/Utils.h"

namespace {
constexpr float kEffectSeconds = 1.5f;
constexpr float kStandingOnCaster = 0.25f;
}  // namespace

void AOESkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    eng::Transform* tf = owner->transform();
    if (eng::GameObject* effect = effectTemplate.Get())
        if (eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL)) {
            eng::SpawnHandle spawn = pool->Spawn(effect, tf->position(), tf->rotation());
            pool->Despawn(spawn, kEffectSeconds);
        }
    const glm::vec3 origin = tf->position();
    const glm::vec3 forward = tf->forward();
    for (eng::Collider* collider : eng::Physics::OverlapSphere(origin, castRange(), interactLayer)) {
        Entity* victim = collider->GetComponentInParent<Entity>();
        // Only the body collider counts, so each fighter is hit once.
        if (victim == nullptr || victim->col.Get() != collider) continue;
        const glm::vec3 at = collider->transform()->position();
        const bool onCaster = glm::distance(victim->position(), origin) <= kStandingOnCaster;
        if (!onCaster && !Utils::CheckInCone(origin, forward, at, affectedAngle)) continue;
        if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(victim, percentDamage(), 0, 0);
    }
}
