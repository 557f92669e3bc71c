/*
 * Checks that a camera turns pixels into rays and world points into pixels consistently. One fixed
 * camera, above and behind the origin, serves both tests: the first sends its centre ray into the
 * physics scene, the second maps points to the screen and back.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/CameraProjection.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {

// Looks from its position straight at the origin, so the origin falls on the middle pixel, (400,
// 300).
CameraProjection Camera() {
    CameraProjection cam;
    cam.position = {0, 10, -10};
    cam.rotation = LookRotation({0, -10, 10});
    cam.fieldOfView = 60;
    cam.nearClip = 0.5f;
    cam.pixelWidth = 800;
    cam.pixelHeight = 600;
    return cam;
}

TEST_F(PhysicsTest, TouchAtTheScreenCentreHitsWhatTheCameraLooksAt) {
    Sphere("target", {0, 0, 0}, 1, "TargetSelector");
    Ray ray = Camera().ScreenPointToRay({400, 300});
    // Rays start on the near plane, which at the screen centre is 0.5 from the camera.
    EXPECT_NEAR(glm::length(ray.origin - glm::vec3(0, 10, -10)), 0.5f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, LayerMask::GetMask({"TargetSelector"})));
    EXPECT_EQ(hit.collider->gameObject()->name(), "target");
}

TEST(CameraProjection, WorldPointsAndPixelsMapBothWays) {
    CameraProjection cam = Camera();
    const glm::vec3 points[] = {{3, 0, 2}, {-4, 1, 0}, {0, 0, 0}, {7, -2, 9}};
    for (const glm::vec3& p : points) {
        glm::vec3 screen = cam.WorldToScreenPoint(p);
        EXPECT_GT(screen.z, 0);
        Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        // The ray through the pixel passes through the point.
        glm::vec3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
        // The nearest point on the ray is found by a dot product, which needs a unit direction; no
        // gap means the point lies on the ray.
        EXPECT_NEAR(glm::length(along - p), 0, 1e-3f);
    }
    // Up on screen is up in the world, the right edge is the camera's right.
    EXPECT_GT(cam.WorldToScreenPoint({0, 5, 0}).y, 300);
    EXPECT_GT(cam.WorldToScreenPoint({5, 0, 0}).x, 400);
    EXPECT_LT(cam.WorldToScreenPoint({0, 20, -20}).z, 0);  // behind the camera
}

}  // namespace
