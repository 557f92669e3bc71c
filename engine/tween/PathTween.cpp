/*
 * The path is built in Begin, not in the constructor, so it starts where the transform then
 * stands; Apply and Distance need it built.
 */
#include "engine/tween/PathTween.h"

#include "engine/core/Transform.h"

namespace eng {

PathTween::PathTween(Transform* tf, std::vector<glm::vec3> waypoints, PathType type, int resolution)
    : tf(tf), waypoints(std::move(waypoints)), type(type), resolution(resolution) {
    target = tf;
}

void PathTween::Begin() {
    glm::vec3 start = tf->position();
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(start);
    // Offsets do not add up: from x = 5, offsets 1 and 2 give 6 and 7.
    for (const glm::vec3& p : waypoints) points.push_back(relative ? start + p : p);
    path.Build(points, type, resolution);
}

void PathTween::Apply(float eased, int /*cycle*/) {
    tf->SetPosition(path.PointAt(eased));
}

}  // namespace eng
