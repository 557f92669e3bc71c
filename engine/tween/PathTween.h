// Moves a transform's world position along a path from where it stands at
// start through the given way points (offsets from the start when relative).
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/WaypointPath.h"

namespace eng {

class Transform;

class PathTween final : public Tween {
public:
    PathTween(Transform* tf, std::vector<glm::vec3> waypoints, PathType type, int resolution);

protected:
    void Begin() override;
    void Apply(float eased, int cycle) override;
    double Distance() const override { return path.Length(); }

private:
    Transform* tf;
    std::vector<glm::vec3> waypoints;
    PathType type;
    int resolution;
    WaypointPath path;
};

}  // namespace eng
