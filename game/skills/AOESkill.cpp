/*
 * Finds fighters in two steps: a physics sphere of the cast range gathers colliders, then a cone
 * test on their positions narrows them down. StartReleaseDamage applies this directly with fixed
 * rules, while ForEachInCone offers it to derived strikes with adjustable rules and a callback.
 * Both do nothing without a caster, and effects come from a pool and return by themselves.
 */
#include "game/skills/AOESkill.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kEffectSeconds = 1.5f;
// Almost on top of the caster, the direction to a target says little, so within this distance the
// cone is not asked.
constexpr float kStandingOnCaster = 0.25f;
}  // namespace

void AOESkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // Spawned before the search, so the effect shows even when nobody is hit.
    SpawnEffectAtCaster();
    const glm::vec3 origin = owner->position();
    const glm::vec3 forward = owner->transform()->forward();
    for (eng::Collider* collider : eng::Physics::OverlapSphere(origin, castRange(), interactLayer)) {
        Entity* victim = collider->GetComponentInParent<Entity>();
        // Only the body collider counts, so each fighter is hit once.
        if (victim == nullptr || victim->col.Get() != collider) continue;
        const glm::vec3 at = collider->transform()->position();
        const bool onCaster = glm::distance(victim->position(), origin) <= kStandingOnCaster;
        if (!onCaster && !Utils::CheckInCone(origin, forward, at, affectedAngle)) continue;
        Damage(victim);
    }
}

void AOESkill::ForEachInCone(const ConeRule& rule, const std::function<void(Entity*, eng::Collider*)>& hit) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const glm::vec3 origin = owner->position();
    const glm::vec3 forward = owner->transform()->forward();
    // Held by handle: a hit may kill, and a death may take colliders with it.
    std::vector<eng::Ref<eng::Collider>> found;
    for (eng::Collider* c : eng::Physics::OverlapSphere(origin, castRange(), interactLayer))
        found.emplace_back(c);
    for (const eng::Ref<eng::Collider>& ref : found) {
        eng::Collider* collider = ref.Get();
        // The caster is checked again on every pass because owner is a plain pointer that an
        // earlier hit may have left dangling.
        if (collider == nullptr || caster.Get() == nullptr) continue;
        Entity* victim = collider->GetComponentInParent<Entity>();
        if (victim == nullptr) continue;
        if (rule.bodyColliderOnly && victim->col.Get() != collider) continue;
        // Strictly nearer, measured between fighter positions, whereas the cone test uses the
        // collider's own position. With nearDistance 2, a fighter 1.5 behind the caster is taken.
        const bool near =
            rule.nearDistance > 0 && glm::distance(origin, victim->position()) < rule.nearDistance;
        if (!near && !Utils::CheckInCone(origin, forward, collider->transform()->position(), affectedAngle))
            continue;
        if (rule.attackableOnly && !owner->CanAttack(victim)) continue;
        // Without bodyColliderOnly a fighter with several colliders can arrive here several times,
        // so the callback must allow for repeats.
        hit(victim, collider);
    }
}

eng::SpawnHandle AOESkill::SpawnEffect(eng::GameObject* effect, const glm::vec3& at,
                                       const glm::quat& rotation) {
    return PayloadPool::SpawnFor(effect, at, rotation, kEffectSeconds);
}

void AOESkill::SpawnEffectAtCaster() {
    if (Entity* owner = caster.Get())
        SpawnEffect(effectTemplate.Get(), owner->position(), owner->transform()->rotation());
}

void AOESkill::SpawnHitEffect(eng::Collider* collider) {
    Entity* owner = caster.Get();
    // The template is tested before use, so a skill without an effect skips the closest-point
    // query.
    if (owner == nullptr || collider == nullptr || !effectTemplate) return;
    SpawnEffect(effectTemplate.Get(), collider->ClosestPoint(owner->center()),
                owner->transform()->rotation());
}

void AOESkill::Damage(Entity* victim, float stunChance, float stunTime) {
    Hit(victim, percentDamage(), stunChance, stunTime);
}
