// A path through way points in full 3D, straight or a Catmull-Rom curve
// sampled `resolution` times per segment, walked at constant speed by the
// fraction of its length. Path tweens use it.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Enum.h"

namespace eng {

enum class PathType { Linear, CatmullRom };
ENG_ENUM(PathType, Linear, CatmullRom)

class WaypointPath {
public:
    // `points` are the way points, the start first.
    void Build(const std::vector<glm::vec3>& points, PathType type, int resolution);

    float Length() const { return total; }
    // Point at `fraction` of the length, clamped to [0, 1].
    glm::vec3 PointAt(float fraction) const;
    // Fraction of the length at which way point `index` lies.
    float WaypointFraction(int index) const;

private:
    std::vector<glm::vec3> samples;
    std::vector<float> distance;      // along the path, per sample
    std::vector<int> waypointSample;  // sample index of each way point
    float total = 0;
};

}  // namespace eng
