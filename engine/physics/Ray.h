// A half-line: an origin and a unit direction. Camera rays and raycasts take it.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& origin, const glm::vec3& dir)
        : origin(origin), direction(glm::length(dir) > 0 ? glm::normalize(dir) : glm::vec3(0)) {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
