/*
 * Takes the whole overlap result into handles before the first visit, then resolves them one by
 * one, finds the entity above each collider and lets the attacker's CanAttack decide whether the
 * caller gets to see it.
 */
#include "game/entities/Attackables.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/entities/Entity.h"

void ForEachAttackableAround(const eng::Ref<Entity>& attacker, const glm::vec3& centre, float radius,
                             eng::LayerMask layers,
                             const std::function<bool(Entity*, eng::Collider*)>& visit) {
    if (attacker.Get() == nullptr) return;
    std::vector<eng::Ref<eng::Collider>> found;
    for (eng::Collider* c : eng::Physics::OverlapSphere(centre, radius, layers)) found.emplace_back(c);
    for (const eng::Ref<eng::Collider>& ref : found) {
        Entity* owner = attacker.Get();
        eng::Collider* collider = ref.Get();
        // Losing the attacker ends the walk, while a lost collider only costs its own step.
        if (owner == nullptr) return;
        if (collider == nullptr) continue;
        // The search goes up through the parents, so an entity with two colliders in the sphere is
        // visited twice.
        Entity* victim = collider->GetComponentInParent<Entity>();
        if (victim == nullptr || !owner->CanAttack(victim)) continue;
        if (!visit(victim, collider)) return;
    }
}
