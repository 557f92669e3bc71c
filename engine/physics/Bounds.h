// An axis-aligned box in world space: a collider's bounds, and the box games
// measure bodies with (centre, extents, size, closest point).
#pragma once

#include <glm/vec3.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};  // half the size

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& point) const;
    // The point of the box nearest to `point`; the point itself when inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // Grows the box to take in `point`.
    void Encapsulate(const glm::vec3& point);
};

}  // namespace eng
