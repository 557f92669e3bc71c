/*
 * Tests, clamps and grows a box kept as centre and half size, working through its two corners.
 */
#include "engine/physics/Bounds.h"

#include <glm/common.hpp>

namespace eng {

bool Bounds::Contains(const glm::vec3& point) const {
    glm::vec3 lo = min(), hi = max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const {
    return glm::clamp(point, min(), max());
}

void Bounds::Encapsulate(const glm::vec3& point) {
    // Both corners are taken before center changes, as min() and max() are computed from it.
    glm::vec3 lo = glm::min(min(), point), hi = glm::max(max(), point);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

}  // namespace eng
