/*
 * Reduces radius, height and axis to a world radius and half an inner segment, from which the
 * shape, the closest point and the bounds are built. The setters store a value and mark the volume
 * stale, and Collider's Refresh later calls ApplyScale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>

#include "engine/physics/ShapeMath.h"

namespace eng {

void CapsuleCollider::SetRadius(float value) {
    localRadius = value;
    Invalidate();
}

void CapsuleCollider::SetHeight(float value) {
    localHeight = value;
    Invalidate();
}

void CapsuleCollider::SetDirection(int value) {
    // A direction outside 0 to 2 falls back to 1, the y axis.
    axis = value < 0 || value > 2 ? 1 : value;
    Invalidate();
}

float CapsuleCollider::worldRadius() const {
    Refresh();
    return scaledRadius;
}

glm::vec3 CapsuleCollider::Axis() const {
    glm::vec3 a(0);
    a[axis] = 1;
    return a;
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b) const {
    // The pose and halfSegment are current only after this call.
    Refresh();
    glm::vec3 d = worldRotation() * (Axis() * halfSegment);
    a = worldOrigin() - d;
    b = worldOrigin() + d;
}

bool CapsuleCollider::ApplyScale(const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    int axisIndex = axis < 0 || axis > 2 ? 1 : axis;
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axisIndex) across = std::max(across, s[i]);
    float r = std::max(0.0f, localRadius) * across;
    // Radius 0.5 and height 2 along y under scale (1, 3, 2) give r = 1, half height 3 and half
    // segment 2. Taking at least r turns a too short capsule into a sphere instead of giving a
    // negative segment.
    float halfHeight = std::max(std::max(0.0f, localHeight) * s[axisIndex] * 0.5f, r);
    float seg = halfHeight - r;
    bool changed = r != scaledRadius || seg != halfSegment;
    scaledRadius = r;
    halfSegment = seg;
    return changed;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape() const {
    // Bullet's capsule height is measured between the cap centres, so the caps are not counted.
    float cylinder = halfSegment * 2;
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(scaledRadius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(scaledRadius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(scaledRadius, cylinder);
    }
}

glm::vec3 CapsuleCollider::LocalClosest(const glm::vec3& p) const {
    glm::vec3 d = Axis() * halfSegment;
    return detail::ClosestInCapsule(p, -d, d, scaledRadius);
}

Bounds CapsuleCollider::WorldBounds() const {
    glm::vec3 d = glm::abs(worldRotation() * (Axis() * halfSegment));
    return Bounds{worldOrigin(), d + glm::vec3(scaledRadius)};
}

}  // namespace eng
