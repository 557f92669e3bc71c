/*
 * Checks which camera counts as main, how world points and screen points map to each other, and
 * how a follow rig moves. The first fixture fixes the screen at 540 by 960 and makes cameras on
 * demand, so expected pixels can be worked out by hand. The second sets up a target and a rig with
 * known distance and damping. The rig moves as frames run, so its tests step at least one before
 * reading its position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::Camera;

class CameraTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({540, 960});
    }
    Camera* Make(const char* name, const char* tag = nullptr, float depth = 0) {
        auto* go = eng::GameObject::Create(name);
        if (tag) go->SetTag(tag);
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

// Walks the choice through its states: no camera, one untagged, two tagged, then the tagged ones
// switched off in turn until Loading answers again. Player goes off through its object and Ride
// through its component, and both ways take a camera out of the running.
TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* loading = Make("Loading", nullptr, 5);
    EXPECT_EQ(Camera::main(), loading);  // untagged fallback: the first drawing to the screen
    Camera* player = Make("Player", "MainCamera", 1);
    Camera* ride = Make("Ride", "MainCamera", 2);
    EXPECT_EQ(Camera::main(), player);
    player->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), ride);
    ride->SetEnabled(false);
    EXPECT_EQ(Camera::main(), loading);
    player->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), player);
    // The UI falls back to it for world canvases.
    ASSERT_TRUE(eng::UiSystem::Get().mainCamera);
    EXPECT_EQ(eng::UiSystem::Get().mainCamera(), player);
}

// The cameras are created with depths 2, -1, 0, so the sorted list cannot come from creation
// order. With both screen cameras off, the enabled one left draws to a texture and main() stays
// null.
TEST_F(CameraTest, CamerasDrawInDepthOrderAndTextureCamerasAreNotMain) {
    Camera* b = Make("B", nullptr, 2);
    Camera* a = Make("A", nullptr, -1);
    Camera* preview = Make("Preview", nullptr, 0);
    preview->targetTexture = eng::Texture::CreateRenderTarget(128, 64);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, preview, b}));
    b->SetEnabled(false);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Size and aspect come from the 128 by 64 target, 128 / 64 = 2, and not from the screen.
    EXPECT_FLOAT_EQ(preview->pixelWidth(), 128);
    EXPECT_FLOAT_EQ(preview->aspect(), 2);
}

TEST_F(CameraTest, RaysAndScreenPointsAgreeWithTheDrawingMatrices) {
    Camera* cam = Make("Cam", "MainCamera");
    cam->transform()->SetPositionAndRotation({3, 8, -10}, eng::QuatFromEuler({30, 20, 0}));
    const glm::vec3 points[] = {{3, 0, 4}, {-2, 1, 6}, {8, 3, 0}};
    glm::mat4 clip = cam->ProjectionMatrix() * cam->ViewMatrix();
    for (const glm::vec3& p : points) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        // The comparison below makes sense only for points in front of the camera, so a failure
        // here ends the test.
        ASSERT_GT(s.z, 0);
        glm::vec4 c = clip * glm::vec4(p, 1);
        glm::vec2 ndc = glm::vec2(c) / c.w;
        // Maps -1..1 onto the screen: 0 lands on (270, 480), the centre. The y axis is not turned
        // over, so screen y counts upwards from the bottom.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, s.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, s.y, 0.05f);
        // Depth within -1..1 puts the point between the near and far planes.
        EXPECT_GT(c.z / c.w, -1);
        EXPECT_LT(c.z / c.w, 1);
        // Back through the same pixel: the ray passes the point.
        eng::ViewRay ray = cam->ScreenPointToRay(glm::vec2(s));
        glm::vec3 toPoint = p - ray.origin;
        // Takes away the part of toPoint that runs along the ray; what is left is the shortest way
        // from the ray to the point. This holds only while the direction has unit length.
        glm::vec3 off = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(off), 1e-3f);
    }
    eng::ViewRay centre = cam->ScreenPointToRay({270, 480});
    EXPECT_LT(glm::length(centre.direction - cam->forward()), 1e-5f);
    // A point behind the camera comes out with a negative distance.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform()->position() - cam->forward()).z, 0);
}

TEST_F(CameraTest, AFlippedProjectionTurnsThePictureUpsideDown) {
    Camera* cam = Make("Cam");
    // The point lies in front of the camera and one unit up. Clip-space y is compared before the
    // divide by w, which is positive in front of the camera, so the sign already tells up from
    // down.
    glm::vec4 up = cam->ProjectionMatrix(false) * cam->ViewMatrix() * glm::vec4(0, 1, 5, 1);
    glm::vec4 down = cam->ProjectionMatrix(true) * cam->ViewMatrix() * glm::vec4(0, 1, 5, 1);
    EXPECT_GT(up.y, 0);
    EXPECT_FLOAT_EQ(down.y, -up.y);
}

class FollowCameraTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        root = eng::GameObject::Create("cameraRoot")->transform();
        // The player's camera root: yaw 90, fixed 22.5 degree pitch.
        root->SetPositionAndRotation({10, 1, 0}, eng::QuatFromEuler({22.5f, 90, 0}));
        rig = eng::GameObject::Create("Rig")->AddComponent<eng::FollowCamera>();
        rig->distance = 8;
        rig->damping = 6;
        rig->SetTarget(root);
    }
    eng::Transform* root = nullptr;
    eng::FollowCamera* rig = nullptr;
};

TEST_F(FollowCameraTest, StandsBehindAndAboveItsTargetLookingAtIt) {
    Frame();
    glm::vec3 p = rig->transform()->position();
    EXPECT_NEAR(glm::distance(p, root->position()), 8, 1e-4f);
    EXPECT_LT(p.x, root->position().x);  // behind, the target facing +x
    // At a pitch of 22.5 degrees and a distance of 8 the rig is 3.06 above the target and 7.39
    // behind it, at about (2.61, 4.06, 0).
    EXPECT_NEAR(p.y - root->position().y, 8 * std::sin(glm::radians(22.5f)), 1e-4f);
    glm::vec3 toTarget = glm::normalize(root->position() - p);
    EXPECT_LT(glm::length(rig->transform()->forward() - toTarget), 1e-4f);
}

TEST_F(FollowCameraTest, EasesTowardsAMovedTargetAndSnapsForANewOne) {
    // The first frame puts the rig straight in its place, so the easing measured next starts from
    // rest.
    Frame();
    glm::vec3 start = rig->transform()->position();
    root->SetPosition(root->position() + glm::vec3(0, 0, 4));
    Frame();
    // The target shifts without turning, so the place the rig is heading for shifts by the same 4
    // units.
    glm::vec3 desired = start + glm::vec3(0, 0, 4);
    float moved = rig->transform()->position().z - start.z;
    // One frame closes 1 - e^(-6/64) of the gap.
    EXPECT_NEAR(moved, 4 * (1 - std::exp(-6.0f / 64)), 1e-3f);
    // The first frame covered about 0.358 of the 4 units. After 120 more the gap is 4 * e^(-6 *
    // 121 / 64), about 0.00005, well inside the tolerance.
    Frames(120);
    EXPECT_LT(glm::distance(rig->transform()->position(), desired), 1e-3f);

    auto* other = eng::GameObject::Create("Boat")->transform();
    other->SetPosition({-50, 0, 0});
    rig->SetTarget(other);
    Frame();
    // `other` is unrotated and faces +z, so 8 behind it is z = -8. Easing would cover only about 9
    // percent of the way in this one frame, so arriving at once shows the snap.
    EXPECT_NEAR(rig->transform()->position().x, -50, 1e-4f);
    EXPECT_NEAR(rig->transform()->position().z, -8, 1e-4f);
}

}  // namespace
