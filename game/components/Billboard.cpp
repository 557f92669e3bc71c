#include "game/components/Billboard.h"

#include "engine/core/Transform.h"

void Billboard::Start() {
    mainCamera = eng::Camera::main();
}

void Billboard::Update() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    eng::Camera* camera = mainCamera.Get();
    if (camera == nullptr) return;
    const glm::vec3 back = -camera->forward();
    const glm::vec3 own = transform()->position();
    transform()->LookAt({own.x + back.x, own.y, own.z + back.z}, camera->up());
}
