/*
 * Runs a Billboard in an engine whose frames are stepped by hand and reads its transform after
 * each step. The first test checks that the plate finds the tagged main camera and turns to it
 * without tilting. The other two share a fixture with a plate scaled to 0.5 straight ahead of the
 * camera, and check how its scale reacts to distance and to screen controls drawn over it. Since
 * the component works during a frame, each change needs a Frame() before the result is read.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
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
    // The plate turns against the camera's view direction, not toward its position: at x 3 with
    // the camera at x 0, its forward still has no x part. Pitched down 45 degrees the camera looks
    // along (0, -0.71, 0.71); without the height and reversed, that is (0, 0, -1).
    const glm::vec3 forward = plate->transform()->forward();
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f) << "kept upright";
    EXPECT_NEAR(forward.z, -1, 1e-5f) << "faces back toward the camera";
}

// A name plate straight ahead of a camera at the origin looking along +z.
class NamePlateTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The pad in the last test has this same size, which is what makes it a full-screen
        // control.
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        eng::GameObject* cam = eng::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        plate = eng::GameObject::Create("Plate")->AddComponent<Billboard>();
        plate->transform()->SetLocalScale(glm::vec3(0.5f));
    }
    // A raycast target of the screen's own UI, centred on the screen.
    eng::Image* Control(glm::vec2 size) {
        auto* hud = eng::GameObject::Create("Hud")->AddComponent<eng::Canvas>();
        auto* go = eng::GameObject::Create("Control");
        go->transform()->SetParent(hud->transform(), false);
        eng::RectTransform::Of(go)->SetSizeDelta(size);
        return go->AddComponent<eng::Image>();
    }
    Billboard* plate = nullptr;
};

TEST_F(NamePlateTest, NearTheCameraItShrinksToItsSizeFromTheNearDistance) {
    plate->nearDistance = 8;
    struct Case {
        float distance;
        float scale;
    };
    // Inside nearDistance the 0.5 scale shrinks by distance / nearDistance: at 4 it is 0.5 * 4 / 8
    // = 0.25, at 2 it is 0.125. At 8 and beyond it stays 0.5.
    for (const Case c : {Case{16, 0.5f}, Case{8, 0.5f}, Case{4, 0.25f}, Case{2, 0.125f}}) {
        plate->transform()->SetPosition({0, 0, c.distance});
        Frame();
        EXPECT_NEAR(plate->transform()->localScale().x, c.scale, 1e-4f) << c.distance;
    }
}

TEST_F(NamePlateTest, OverAControlItHidesButTheFullScreenPadDoesNotCount) {
    plate->clearOfControls = true;
    plate->transform()->SetPosition({0, 0, 10});
    eng::Image* pad = Control({1280, 720});
    Frame();
    EXPECT_NEAR(plate->transform()->localScale().x, 0.5f, 1e-4f) << "the camera pad is everywhere";
    eng::Image* button = Control({120, 120});
    Frame();
    // Hiding sets the scale to zero, so the 0.5 has to be remembered elsewhere for the plate to
    // come back.
    EXPECT_EQ(plate->transform()->localScale().x, 0.0f) << "over a button";
    button->gameObject()->SetActive(false);
    Frame();
    EXPECT_NEAR(plate->transform()->localScale().x, 0.5f, 1e-4f) << "back once clear";
    EXPECT_NE(pad, nullptr);
}

}  // namespace
