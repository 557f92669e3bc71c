// The homing step the steering projectiles share: each frame toward the aim
// point at their speed, turning to look along the way, and the test of
// whether a target can still be followed.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

class Entity;

class Steering {
public:
    // Alive and in the scene; a dead, hidden or destroyed target is lost.
    static bool CanFollow(const Entity* target);
    // True when the projectile is strictly within `radius` of the aim point
    // (tested before the move). It then moves toward the point by speed x
    // seconds, never past it, so a long frame cannot make it circle its aim.
    static bool Step(eng::Transform& projectile, const glm::vec3& aim, float speed, float seconds,
                     float radius);
    // The time a straight flight at `speed` takes between two points.
    static float SecondsTo(const glm::vec3& from, const glm::vec3& to, float speed);
};
