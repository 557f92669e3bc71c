#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/components/Billboard.h"
#include "support/EngineFixture.h"

namespace {

class BillboardTest : public EngineTest {};

TEST_F(BillboardTest, FacesTheMainCameraStayingUpright) {
    auto* plate = eng::GameObject::Create("Plate")->AddComponent<Billboard>();
    plate->transform()->SetPosition({3, 1, 3});
    Frame();  // no camera yet: nothing moves, nothing breaks
    EXPECT_EQ(plate->mainCamera.Get(), nullptr);

    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    // Looking down at 45 degrees along +z.
    cam->transform()->SetEulerAngles({45, 0, 0});
    cam->transform()->SetPosition({0, 10, -10});
    Frame();

    ASSERT_NE(plate->mainCamera.Get(), nullptr);
    const glm::vec3 forward = plate->transform()->forward();
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f) << "kept upright";
    EXPECT_NEAR(forward.z, -1, 1e-5f) << "faces back toward the camera";
}

}  // namespace
