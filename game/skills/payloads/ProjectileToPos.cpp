/*
 * Drives a straight flight with a tween while trigger contacts deal the damage. Fire takes a copy
 * from the pool, fills in its numbers and calls Move, which starts the tween. The flight ends when
 * the tween completes or, if so set, at a touched collider; both ways return the object to the
 * pool. Disabling the object stops the tween, and the hit list is emptied at the next Move.
 */
#include "game/skills/payloads/ProjectileToPos.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void ProjectileToPos::Move(eng::Ease ease) {
    dealtDamage.clear();
    eng::Transform* tf = transform();
    moveTween.Kill();
    eng::Ref<ProjectileToPos> self(this);
    // The duration follows from the distance: range 20 at speed 10 takes 2 seconds. A speed of
    // zero or less gives duration 0 instead of a division by zero.
    moveTween = eng::Tweens::Move(tf, tf->position() + tf->forward() * range, speed > 0 ? range / speed : 0)
                    .SetEase(ease)
                    .OnComplete([self] {
                        if (ProjectileToPos* slash = self.Get()) PayloadPool::Return(slash->gameObject());
                    });
}

void ProjectileToPos::OnTriggerEnter(eng::Collider* other) {
    Entity* owner = caster.Get();
    if (other == nullptr || owner == nullptr) return;
    Entity* victim = other->GetComponentInParent<Entity>();
    // The caster's own colliders neither hurt it nor stop the slash.
    if (victim == owner || other->gameObject() == owner->gameObject()) return;
    if (victim != nullptr && owner->CanAttack(victim) && !Holds(dealtDamage, victim)) {
        dealtDamage.emplace_back(victim);
        if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(victim, damage, 0, 0);
    }
    // Tested after the damage, so the fighter that stops the slash is still hurt. It also applies
    // to colliders without a fighter, such as walls, if their layer is in the mask.
    if (beDestroyWhenCollide && interactLayer.Contains(other->gameObject()->layer()))
        PayloadPool::Return(gameObject());
}

void ProjectileToPos::OnDisable() {
    // Without this, the tween of a slash returned early could go on moving the pooled object, or
    // return it during its next use.
    moveTween.Kill();
    moveTween = {};
}

ProjectileToPos* ProjectileToPos::Fire(eng::GameObject* slash, const glm::vec3& at, const glm::quat& rotation,
                                       const Launch& launch) {
    eng::SpawnHandle spawn = PayloadPool::Spawn(slash, at, rotation);
    auto* shot = spawn.GetComponent<ProjectileToPos>();
    if (shot == nullptr) return nullptr;
    PayloadPool::PlayParticles(spawn.gameObject());
    // Overrides the value loaded with the template, so a caller that wants the slash to stop on
    // contact must set this after Fire returns.
    shot->beDestroyWhenCollide = false;
    shot->caster = launch.caster;
    shot->range = launch.range;
    shot->speed = launch.speed;
    shot->damage = launch.damage;
    shot->interactLayer = launch.interactLayer;
    // Comes last because Move reads range and speed at once to build the tween.
    shot->Move(launch.ease);
    return shot;
}
