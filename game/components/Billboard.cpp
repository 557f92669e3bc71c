/*
 * Turns the object to face against the camera's view each frame, then optionally shrinks it near
 * the camera or hides it by scaling it to zero over HUD controls.
 */
#include "game/components/Billboard.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void Billboard::Start() {
    mainCamera = eng::Camera::main();
    ownScale = transform()->localScale();
}

void Billboard::Update() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    eng::Camera* camera = mainCamera.Get();
    if (camera == nullptr) return;
    const glm::vec3 back = -camera->forward();
    const glm::vec3 own = transform()->position();
    // The target keeps the object's own height, so it turns without tilting. It follows the
    // camera's direction, not its position, so plates across the screen stay parallel.
    transform()->LookAt({own.x + back.x, own.y, own.z + back.z}, camera->up());
    // With both options off the scale is left untouched for others to set.
    if (nearDistance <= 0 && !clearOfControls) return;
    float scale = 1;
    if (nearDistance > 0) {
        const float away = glm::distance(camera->transform()->position(), own);
        // With nearDistance 10, an object 4 away is drawn at 0.4 of its size; beyond 10 it keeps
        // its full size.
        scale = std::clamp(away / nearDistance, 0.0f, 1.0f);
    }
    if (clearOfControls) {
        // The plate's middle and both its ends, about a metre to either side.
        const glm::vec3 side = camera->transform()->right() * scale;
        for (const glm::vec3& point : {own, own - side, own + side}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(point);
            if (screen.z > 0 && OverControl({screen.x, screen.y})) scale = 0;
        }
    }
    // Worked out from the scale kept in Start, so shrinking does not build up from frame to frame.
    transform()->SetLocalScale(ownScale * scale);
}

bool Billboard::OverControl(const glm::vec2& screenPoint) {
    const eng::UiSystem& ui = eng::UiSystem::Get();
    const glm::vec2 screen = ui.screenSize();
    for (const eng::RaycastResult& hit : ui.RaycastAll(screenPoint)) {
        // Screen overlays only: a world canvas has a camera.
        if (hit.camera != nullptr || hit.graphic == nullptr) continue;
        const eng::Rect area = eng::RectTransform::Of(hit.graphic->gameObject())->ScreenRect(nullptr);
        // On a 1280 by 720 screen the limit is 230400 square pixels: a 200 by 100 button counts, a
        // full-screen pad does not.
        if (area.width * area.height < 0.25f * screen.x * screen.y) return true;
    }
    return false;
}
