/*
 * Keeps the ball's scaled radius, which ApplyScale alone writes, and derives the Bullet shape,
 * closest point and bounds from it.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng {

void SphereCollider::SetRadius(float value) {
    localRadius = value;
    Invalidate();
}

float SphereCollider::worldRadius() const {
    Refresh();
    return scaledRadius;
}

bool SphereCollider::ApplyScale(const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (-2, 1, 1) gives 1: the scale's sign is dropped, and a negative
    // radius counts as 0.
    float r = std::max(0.0f, localRadius) * std::max(s.x, std::max(s.y, s.z));
    bool changed = r != scaledRadius;
    scaledRadius = r;
    return changed;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const {
    return std::make_unique<btSphereShape>(scaledRadius);
}

glm::vec3 SphereCollider::LocalClosest(const glm::vec3& p) const {
    float len = glm::length(p);
    // Also catches a zero p, which would divide by zero below.
    if (len <= scaledRadius) return p;
    return p * (scaledRadius / len);
}

Bounds SphereCollider::WorldBounds() const {
    return Bounds{worldOrigin(), glm::vec3(scaledRadius)};
}

}  // namespace eng
