/*
 * Homes in on one target by taking a steering step each frame towards a remembered aim point.
 * SetTarget arms the shot, Update refreshes the aim while the target can be followed, and contact
 * leads to the damage and then to End. The flying flag keeps a copy idle between End or OnDisable
 * and the next SetTarget.
 */
#include "game/skills/payloads/ProjectileToTarget.h"

#include "engine/core/Time.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/Steering.h"

void ProjectileToTarget::SetTarget(Entity* newTarget, const glm::vec3& aimOffset) {
    target = newTarget;
    offset = aimOffset;
    flying = true;
    // With no target the shot aims at its own position, so with a positive radius the next Update
    // ends it without a hit.
    lastAim = newTarget != nullptr ? newTarget->position() + aimOffset : transform()->position();
}

void ProjectileToTarget::Update() {
    if (!flying) return;
    Entity* aimed = target.Get();
    const bool following = Steering::CanFollow(aimed);
    // Left unchanged once the target is lost, which keeps the shot flying to the last known point.
    if (following) lastAim = aimed->position() + offset;
    if (!Steering::Step(*transform(), lastAim, speed, eng::Time::deltaTime(), radius)) return;
    // Uses the answer taken before the step, so reaching the old aim point of a lost target hurts
    // nobody.
    if (following)
        if (Entity* owner = caster.Get())
            if (Combat* combat = owner->combat.Get())
                combat->DealDamageAt(aimed, damage, stunChance, stunTime);
    End();
}

void ProjectileToTarget::End() {
    flying = false;
    PayloadPool::SpawnFor(hitEffectTemplate.Get(), transform()->position(), glm::quat(1, 0, 0, 0),
                          hitLifeTime);
    if (const Entity* owner = caster.Get()) PayloadPool::PlaySound(hitAudioClip, owner->transform());
    PayloadPool::Return(gameObject());
}

void ProjectileToTarget::OnDisable() {
    flying = false;
}
