// A walk over the navigation mesh as its corners, from the start point to the
// end point. One object can be filled again and again (the guide line does so
// every frame).
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace eng {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    const std::vector<glm::vec3>& corners() const { return points; }
    NavMeshPathStatus status() const { return state; }
    void ClearCorners() {
        points.clear();
        state = NavMeshPathStatus::PathInvalid;
    }

    // ---- filled by the navigation queries ----
    std::vector<glm::vec3> points;
    NavMeshPathStatus state = NavMeshPathStatus::PathInvalid;
};

}  // namespace eng
