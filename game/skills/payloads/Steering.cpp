/*
 * Moves a projectile a bounded step towards a point and reports contact, keeping no state between
 * calls, so the caller holds the aim and decides what contact means.
 */
#include "game/skills/payloads/Steering.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "game/entities/Entity.h"

namespace {
constexpr float kStill = 0.00001f;
}  // namespace

bool Steering::CanFollow(const Entity* target) {
    return target != nullptr && target->alive() && target->gameObject()->activeInHierarchy();
}

bool Steering::Step(eng::Transform& projectile, const glm::vec3& aim, float speed, float seconds,
                    float radius) {
    const glm::vec3 d = aim - projectile.position();
    const float dist = glm::length(d);
    // Measured before the move: from 1.5 units away with radius 1 and a step of 1, the projectile
    // ends 0.5 away but contact is reported by the next call.
    const bool contact = dist < radius;
    // At almost no distance the direction is undefined; skipping the move avoids dividing by zero
    // and keeps the present heading.
    if (dist > kStill) {
        const float step = std::min(speed * seconds, dist);
        projectile.SetPosition(projectile.position() + d / dist * step);
        projectile.SetForward(d / dist);
    }
    return contact;
}

float Steering::SecondsTo(const glm::vec3& from, const glm::vec3& to, float speed) {
    return speed > 0 ? glm::distance(from, to) / speed : 0;
}
