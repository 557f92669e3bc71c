/*
 * Looks up cameras and maps between the world and their pixels. Enabling a camera lists it in the
 * render world, which the static lookups read. Screen rays and points go through a
 * CameraProjection built afresh from the current transform and target size, while the view and
 * projection matrices are built separately from the same fields. A change to the mapping on one
 * side therefore needs its match on the other, or picking and drawing drift apart.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Camera* Camera::main() {
    std::vector<Camera*> cams = RenderWorld::Get().cameras();
    for (Camera* c : cams)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    for (Camera* c : cams)
        if (!c->targetTexture) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams = RenderWorld::Get().cameras();
    // The sort must be stable, or cameras of equal depth could lose their creation order.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

void Camera::OnEnable() {
    RenderWorld::Get().AddCamera(this);
    auto& ui = UiSystem::Get();
    // Installed only when nothing is set, and left in place on disable. The lambda captures no
    // camera and looks up the main one at each call, so it cannot hold on to a disabled one.
    if (!ui.mainCamera) ui.mainCamera = []() -> const ViewCamera* { return Camera::main(); };
}

void Camera::OnDisable() {
    RenderWorld::Get().RemoveCamera(this);
}

glm::vec3 Camera::forward() const {
    return transform()->forward();
}
glm::vec3 Camera::up() const {
    return transform()->up();
}
glm::vec3 Camera::right() const {
    return transform()->right();
}

float Camera::pixelWidth() const {
    if (Texture* t = targetTexture.Get()) return static_cast<float>(t->width());
    return UiSystem::Get().screenSize().x;
}
float Camera::pixelHeight() const {
    if (Texture* t = targetTexture.Get()) return static_cast<float>(t->height());
    return UiSystem::Get().screenSize().y;
}
float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1;
}

CameraProjection Camera::Projection() const {
    CameraProjection p;
    p.position = transform()->position();
    p.rotation = transform()->rotation();
    p.fieldOfView = fieldOfView;
    p.nearClip = nearClipPlane;
    p.pixelWidth = pixelWidth();
    p.pixelHeight = pixelHeight();
    return p;
}

ViewRay Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    Ray r = Projection().ScreenPointToRay(screenPoint);
    return ViewRay{r.origin, r.direction};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return Projection().WorldToScreenPoint(world);
}

glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // The flip is applied after the inverse: a point 5 units ahead has camera-space z = 5 and ends
    // at -5.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(bool flipY) const {
    float nearPlane = std::max(nearClipPlane, 0.001f);
    // Keeping far at twice near or more keeps near - far below zero, so the depth terms can divide
    // by it.
    float farPlane = std::max(farClipPlane, nearPlane * 2);
    // GL's frustum: depth -1 at the near plane, +1 at the far one.
    float f = 1 / std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    glm::mat4 p(0);
    p[0][0] = f / aspect();
    p[1][1] = f;
    p[2][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    // glm indexes the column first, so this puts -z into w: a point 5 units ahead is divided by 5.
    p[2][3] = -1;
    p[3][2] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    // Multiplied from the left, it negates clip-space y, which also reverses the winding of
    // triangles on screen.
    if (flipY) p = glm::scale(glm::mat4(1), glm::vec3(1, -1, 1)) * p;
    return p;
}

}  // namespace eng
