// Closest points on the simple shapes colliders are made of. Colliders, the
// overlap queries and the capsule's ground test share them.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng::detail {

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
// Solid shapes: a point inside gives itself.
glm::vec3 ClosestInBox(const glm::vec3& p, const glm::vec3& halfExtents);  // box centred on the origin
glm::vec3 ClosestInCapsule(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float radius);
// Half sizes of the world box around a rotated box.
glm::vec3 RotatedExtents(const glm::quat& rotation, const glm::vec3& halfExtents);

}  // namespace eng::detail
