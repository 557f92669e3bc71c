/*
 * Combines the local size with the transform's scale into half extents, which the Bullet shape,
 * the closest point and the bounds share. SetSize marks the volume stale; the next Refresh in
 * Collider recomputes them through ApplyScale.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>

#include "engine/physics/ShapeMath.h"

namespace eng {

void BoxCollider::SetSize(const glm::vec3& value) {
    localSize = value;
    Invalidate();
}

glm::vec3 BoxCollider::worldHalfExtents() const {
    Refresh();
    return half;
}

bool BoxCollider::ApplyScale(const glm::vec3& scale) {
    // Size (2, 1, 4) under scale (-1, 2, 1) gives half extents (1, 1, 2).
    glm::vec3 h = glm::max(glm::abs(localSize * scale) * 0.5f, glm::vec3(0));
    bool changed = h != half;
    half = h;
    return changed;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
    // Bullet keeps its margin inside the box, so a flat box still needs some thickness.
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    float thinnest = std::min(half.x, std::min(half.y, half.z));
    // A half extent of 0.01 lowers the margin from 0.04 to 0.01.
    shape->setMargin(std::min(0.04f, std::max(thinnest, 0.0f)));
    return shape;
}

glm::vec3 BoxCollider::LocalClosest(const glm::vec3& p) const {
    return detail::ClosestInBox(p, half);
}

Bounds BoxCollider::WorldBounds() const {
    return Bounds{worldOrigin(), detail::RotatedExtents(worldRotation(), half)};
}

}  // namespace eng
