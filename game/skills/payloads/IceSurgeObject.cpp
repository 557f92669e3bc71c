/*
 * Turns trigger contact into a single hit per fighter, using the hit list as memory and the damage
 * switch as the gate.
 */
#include "game/skills/payloads/IceSurgeObject.h"

#include "engine/physics/Collider.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void IceSurgeObject::OnTriggerStay(eng::Collider* other) {
    if (!startReleaseDame || other == nullptr) return;
    Entity* owner = caster.Get();
    Entity* victim = other->GetComponentInParent<Entity>();
    if (owner == nullptr || victim == nullptr || Holds(triggerEntities, victim) || !owner->CanAttack(victim))
        return;
    // Noted only after passing CanAttack, so a fighter refused now is tested again at its next
    // contact.
    triggerEntities.emplace_back(victim);
    if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(victim, damage, 0, 0);
}

void IceSurgeObject::OnDisable() {
    // Back in the pool: a later surge starts cold.
    startReleaseDame = false;
}
