// What a navigation-mesh sample or raycast reports.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0};
    glm::vec3 normal{0};
    float distance = 0;
};

}  // namespace eng
