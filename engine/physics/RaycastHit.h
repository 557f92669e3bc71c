// What a raycast reports for one collider it meets.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;  // from the ray's origin
};

}  // namespace eng
