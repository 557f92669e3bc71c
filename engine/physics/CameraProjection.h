// Pixel and world mapping of a perspective camera, looking along its +z with
// +y up. The renderer's camera component fills one in; touch targeting turns
// a touch into a world ray with it. Pixels count from the bottom-left corner.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"

namespace eng {

class CameraProjection {
public:
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float pixelWidth = 1;
    float pixelHeight = 1;

    // The ray from the near plane through the pixel.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    // x and y in pixels, z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace eng
