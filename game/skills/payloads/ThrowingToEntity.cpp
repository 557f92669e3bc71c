/*
 * Flies the bomb by hand, frame by frame: Move records the start, the arc's height and the rate of
 * progress, and Update blends from the start to the target's latest centre and adds the arc.
 * impactEntity gates it all: Move clears it, and arrival or OnDisable sets it, so one throw lands
 * at most once.
 */
#include "game/skills/payloads/ThrowingToEntity.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/Steering.h"

namespace {
// A throw at a target on the caster's spot still takes a moment.
constexpr float kShortestThrow = 0.001f;
}  // namespace

void ThrowingToEntity::Move(Entity* newTarget) {
    if (newTarget == nullptr) {
        // A pooled bomb may still hold its last target, and DestroySelf would pass that to the hit
        // effect.
        target = nullptr;
        DestroySelf();
        return;
    }
    Throwing::Move(newTarget);
    const glm::vec3 here = transform()->position();
    lastCentre = newTarget->center();
    const auto points = FindWayPoint(here, lastCentre, curveAngle);
    const Entity* owner = caster.Get();
    const glm::vec3 from = owner != nullptr ? owner->position() : here;
    const float length = glm::distance(from, newTarget->position() + PayloadPool::BodyOffset(*newTarget));
    // Turns units per second into a share of the flight per second: speed 10 over a length of 20
    // gives 0.5, a flight of 2 s. The rate stays fixed even if the target moves away.
    parabolSpeed = speed / std::max(length, kShortestThrow);
    progress = 0;
    arcHeight = points[1].y - here.y;
    startPosition = here;
    yPos = from.y;
    impactEntity = false;
}

void ThrowingToEntity::ShowImpactEffect() {
    PayloadPool::PlaySound(impactAudio, transform());
    DestroySelf();
}

void ThrowingToEntity::Update() {
    if (impactEntity) return;
    Entity* aimed = target.Get();
    const bool following = Steering::CanFollow(aimed);
    if (following) lastCentre = aimed->center();
    progress = std::min(progress + eng::Time::deltaTime() * parabolSpeed, 1.0f);
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // The factor is 0 at both ends and 1 halfway, so the arc adds nothing at the start or the
    // arrival; at progress 0.25 it is 0.75 of arcHeight.
    const float arc = arcHeight * (1 - 4 * (progress - 0.5f) * (progress - 0.5f));
    glm::vec3 next = startPosition + (lastCentre - startPosition) * t;
    next.y += arc;
    eng::Transform* tf = transform();
    // LookAt needs a direction, so a frame without movement keeps the old facing.
    if (glm::length(next - tf->position()) > 0) tf->LookAt(next, tf->forward());
    tf->SetPosition(next);
    if (progress < 1) return;
    impactEntity = true;
    if (following)
        if (Entity* owner = caster.Get())
            if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(aimed, damage, 0, 0);
    ShowImpactEffect();
}

void ThrowingToEntity::OnDisable() {
    impactEntity = true;
}
