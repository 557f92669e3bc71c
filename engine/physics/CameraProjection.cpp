/*
 * Converts between pixels and world space with the tangent of half the vertical field of view,
 * widened by the aspect ratio on x.
 */
#include "engine/physics/CameraProjection.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace eng {

namespace {
float Aspect(float width, float height) {
    return height > 0 ? width / height : 1;
}
}  // namespace

Ray CameraProjection::ScreenPointToRay(const glm::vec2& pixel) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Pixels from 0 to the width map to -1 to 1: at width 800, pixel 600 gives 0.5.
    float x = (pixelWidth > 0 ? 2 * pixel.x / pixelWidth - 1 : 0) * tanHalf * Aspect(pixelWidth, pixelHeight);
    float y = (pixelHeight > 0 ? 2 * pixel.y / pixelHeight - 1 : 0) * tanHalf;
    glm::vec3 local(x, y, 1);
    // The local direction has z = 1, so scaling it by nearClip lands exactly on the near plane.
    return Ray(position + rotation * (local * nearClip), rotation * local);
}

glm::vec3 CameraProjection::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::conjugate(rotation) * (world - position);
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Both cases would divide by zero, so the screen centre is returned with depth 0.
    if (local.z == 0 || tanHalf == 0) return glm::vec3(pixelWidth * 0.5f, pixelHeight * 0.5f, 0);
    float x = local.x / (local.z * tanHalf * Aspect(pixelWidth, pixelHeight));
    float y = local.y / (local.z * tanHalf);
    return glm::vec3((x + 1) * 0.5f * pixelWidth, (y + 1) * 0.5f * pixelHeight, local.z);
}

}  // namespace eng
