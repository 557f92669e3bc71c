// The ground markers of a coming attack (the sector mesh cut by obstacles,
// the rectangle, the one zone in use), the dragon's gathering balls and the
// plain record of a skill's numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/skills/FieldOfView.h"
#include "game/skills/SkillJsonInfo.h"
#include "game/skills/SkillWarningZone.h"
#include "game/skills/styles/DragonGatheringForce.h"
#include "support/EngineFixture.h"

namespace {

// SkillWarningZone::Instance is static, so it would outlast a test. It is emptied before and after
// each one, so that the zone a test creates is the first to claim it.
class WarningZoneTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        SkillWarningZone::Instance = nullptr;
    }
    void TearDown() override {
        rt.reset();
        SkillWarningZone::Instance = nullptr;
        EngineTest::TearDown();
    }
    // A sector marker at the origin turned `yaw` degrees, drawn once.
    FieldOfView* Sector(float angle, float resolution, float radius = 10, float yaw = 0) {
        eng::GameObject* go = eng::GameObject::Create("Sector");
        go->transform()->SetEulerAngles({0, yaw, 0});
        auto* view = go->AddComponent<FieldOfView>();
        view->viewMeshFilter = go->AddComponent<eng::MeshFilter>();
        view->viewAngle = angle;
        view->meshResolution = resolution;
        view->viewRadius = radius;
        view->obstacleMask = eng::LayerMask::GetMask({"Default"});
        view->edgeResolveIterations = 6;
        // The marker is drawn in this frame, so its settings have to be in place before it. A test
        // that changes one afterwards has to run another frame to see it in the mesh.
        Frame();
        return view;
    }
    // Zero degrees points along +z and positive angles turn towards +x, so Along(90, 10) is about
    // (10, 0, 0).
    static glm::vec3 Along(float degrees, float length) {
        const float a = glm::radians(degrees);
        return {length * std::sin(a), 0, length * std::cos(a)};
    }
};

TEST_F(WarningZoneTest, TheSectorIsAFanOfRaysRoundedHalfToEven) {
    struct Case {
        float angle, resolution;
        int steps;
    };
    // The step count is angle times resolution, rounded. 5 * 0.5 = 2.5 goes down to 2 and 7 * 0.5
    // = 3.5 goes up to 4. Rounding halves up would give 3 for the first, and cutting them off
    // would give 3 for the second, so the pair pins the rule from both sides.
    for (const Case& c : {Case{90, 0.5f, 45}, Case{5, 0.5f, 2}, Case{7, 0.5f, 4}}) {
        SCOPED_TRACE(c.angle);
        FieldOfView* view = Sector(c.angle, c.resolution, 10, 30);
        const eng::Mesh* mesh = view->viewMeshFilter->mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name, "View Mesh");
        // For 5 degrees the 2 steps need 3 rays, which with the origin makes 4 vertices and 2
        // triangles of 3 indices each.
        ASSERT_EQ(mesh->vertexCount(), c.steps + 2) << "the origin and one vertex per ray";
        EXPECT_EQ(mesh->triangles().size(), static_cast<size_t>(3 * c.steps));
        EXPECT_EQ(mesh->vertices()[0], glm::vec3(0));
        // The step comes from the rounded count, so the fan still spans the full angle: 5 degrees
        // in 2 steps gives rays at -2.5, 0 and 2.5.
        const float step = c.angle / static_cast<float>(c.steps);
        for (int i = 0; i <= c.steps; ++i) {
            // In the marker's own space, so its turn does not show; pushed 0.1 forward.
            const glm::vec3 expected =
                Along(-c.angle / 2 + step * static_cast<float>(i), 10) + glm::vec3(0, 0, 0.1f);
            EXPECT_NEAR(glm::distance(mesh->vertices()[static_cast<size_t>(i) + 1], expected), 0, 1e-3f) << i;
        }
        eng::DestroyImmediate(view->gameObject());
    }
}

TEST_F(WarningZoneTest, AWallAcrossHalfTheSectorCutsTheMeshAtARefinedEdge) {
    // A wall 3 ahead across the right half: rays right of atan(0.55 / 3) = 10.4 degrees end on it.
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    // The box is centred here, so its width of 10 runs from x = 0.55 to 10.55, its near face lies
    // at z = 3 and its height spans y = -1 to 3, which takes in the marker's plane.
    wall->transform()->SetPosition({5.55f, 1, 3.05f});
    wall->AddComponent<eng::BoxCollider>()->SetSize({10, 4, 0.1f});
    for (int iterations : {6, 0}) {
        SCOPED_TRACE(iterations);
        FieldOfView* view = Sector(90, 0.5f);
        // Sector has already drawn once with 6 iterations. The new value shows only after the next
        // frame rebuilds the mesh.
        view->edgeResolveIterations = iterations;
        Frame();
        const std::vector<glm::vec3>& v = view->viewMeshFilter->mesh()->vertices();
        // 90 * 0.5 = 45 steps make 46 rays, and with the origin 47 vertices. Refining adds one
        // point on each side of the edge, making 49.
        ASSERT_EQ(v.size(), iterations > 0 ? 49u : 47u) << "two refined points at the one edge";
        EXPECT_EQ(view->viewMeshFilter->mesh()->triangles().size(), 3 * (v.size() - 2));
        int onWall = 0;
        // Both start outside the sector's -45 to 45 degrees, so the first miss and the first hit
        // replace them.
        float lastMiss = -90, firstHit = 90;
        for (size_t i = 1; i < v.size(); ++i) {
            // The forward push is taken off again, because the angle and the length are measured
            // from the marker's origin.
            const glm::vec3 p = v[i] - glm::vec3(0, 0, 0.1f);
            const float angle = glm::degrees(std::atan2(p.x, p.z));
            // A ray that meets nothing ends at the radius of 10, so a shorter one was stopped by
            // the wall. The ray at 45 degrees, for example, ends after about 4.24.
            const bool hit = glm::length(p) < 10 - 1e-3f;
            if (hit) firstHit = std::min(firstHit, angle);
            if (!hit) lastMiss = std::max(lastMiss, angle);
            // Near the wall's end the collider's rounded rim decides; away from it:
            if (angle > 11.5f) {
                EXPECT_NEAR(p.z, 3, 0.01f) << "ray at " << angle << " ends on the wall";
                ++onWall;
            } else if (angle < 9.5f) {
                EXPECT_FALSE(hit) << "ray at " << angle << " runs its length";
            }
        }
        // The rays lie 2 degrees apart from -45, so they fall on odd degrees, and 13 to 45 holds
        // 17 of them. The ray at 11 and the refined points fall in the band that the two checks
        // above leave out.
        EXPECT_EQ(onWall, 17) << "13 to 45 degrees";
        // This holds only if no ray that misses lies to the right of one that hits, so the sector
        // has a single edge.
        EXPECT_LT(lastMiss, firstHit);
        // Bisected six times, the edge lies between two points 2 / 64 degrees apart.
        EXPECT_NEAR(firstHit - lastMiss, iterations > 0 ? 2.0f / 64 : 2.0f, 1e-3f);
        eng::DestroyImmediate(view->gameObject());
    }
}

TEST_F(WarningZoneTest, TheFirstZoneShowsMarkersForTheirTime) {
    eng::GameObject* circle = eng::GameObject::Create("Circle");
    auto* view = circle->AddComponent<FieldOfView>();
    view->viewMeshFilter = circle->AddComponent<eng::MeshFilter>();
    eng::GameObject* rectangle = eng::GameObject::Create("Rectangle");
    auto* first = eng::GameObject::Create("Zone")->AddComponent<SkillWarningZone>();
    // The templates are ordinary objects in the scene, so the search for markers below has to
    // leave them out by pointer.
    first->circleWarningTemplate = circle;
    first->rectangleTemplate = rectangle;
    Frame();
    // The first zone has had its frame and holds Instance by now. A later zone must not take it
    // over, or markers would be asked of a zone without templates.
    eng::GameObject::Create("Second zone")->AddComponent<SkillWarningZone>();
    Frame();
    ASSERT_EQ(SkillWarningZone::Instance.Get(), first);

    SkillWarningZone::Instance->ShowCircleWarning({1, 0, 2}, glm::quat(1, 0, 0, 0), 4, 60, 0.5f);
    SkillWarningZone::Instance->ShowRectangle({0, 0, 3}, glm::quat(1, 0, 0, 0), 2, 6, 1);
    std::vector<eng::Ref<eng::GameObject>> markers;
    // Copies are recognised by the start of their name, which they share with their template. The
    // circle was shown first, so it is expected at index 0 and the rectangle at 1. The Refs turn
    // false once their object is destroyed, and the timing checks below rely on that.
    for (const auto& go : rt->objects)
        if (go && !go->IsDestroyed() && go.get() != circle && go.get() != rectangle &&
            (go->name().rfind("Circle", 0) == 0 || go->name().rfind("Rectangle", 0) == 0))
            markers.emplace_back(go.get());
    ASSERT_EQ(markers.size(), 2u);
    auto* shown = markers[0]->GetComponent<FieldOfView>();
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->viewRadius, 4);
    EXPECT_FLOAT_EQ(shown->viewAngle, 60);
    EXPECT_EQ(markers[0]->transform()->position(), glm::vec3(1, 0, 2));
    // The rectangle's width of 2 and length of 6 become its x and z scale, while y stays 1.
    EXPECT_EQ(markers[1]->transform()->localScale(), glm::vec3(2, 1, 6));
    // At 60 frames a second, 31 frames are about 0.52 s and the 33 reached next are 0.55 s, so the
    // circle has to go between them.
    Frames(31);
    EXPECT_TRUE(markers[0]) << "shown for its 0.5 s";
    Frames(2);
    EXPECT_FALSE(markers[0]);
    EXPECT_TRUE(markers[1]);
    // Now 65 frames have passed, about 1.08 s, which is beyond the rectangle's one second.
    Frames(32);
    EXPECT_FALSE(markers[1]);
}

TEST_F(WarningZoneTest, TheGatheringBallsShowAtOnceAndShrinkAwayInAQuarterSecond) {
    auto* force = eng::GameObject::Create("Dragon")->AddComponent<DragonGatheringForce>();
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* ball = eng::GameObject::Create("Ball");
        ball->transform()->SetLocalScale(glm::vec3(0));
        force->ballEffect.emplace_back(ball->transform());
    }
    auto scales = [&] {
        std::vector<float> out;
        for (const auto& b : force->ballEffect) out.push_back(b->localScale().x);
        return out;
    };
    force->ChangeBallState(true);
    // No frame has run since the call, so the full size must be set directly and not by a tween.
    EXPECT_EQ(scales(), std::vector<float>(3, 1));
    force->ChangeBallState(false);
    // 8 frames are about 0.13 s, inside the quarter second. The next 8 bring it to 0.27 s, just
    // past the end.
    Frames(8);
    for (float s : scales()) EXPECT_GT(s, 0) << "still shrinking";
    Frames(8);
    EXPECT_EQ(scales(), std::vector<float>(3, 0));
    force->ChangeBallState(false);
    Frames(4);
    force->ChangeBallState(true);
    // 20 frames outlast what was left of the shrink. Had it kept running, it would have brought
    // the balls back to zero by now.
    Frames(20);
    EXPECT_EQ(scales(), std::vector<float>(3, 1)) << "a shrink under way does not undo the balls shown";
}

TEST_F(WarningZoneTest, ASkillsRecordTakesItsNumbersInOrder) {
    // The numbers all differ, so two arguments stored in each other's place would show.
    const SkillJsonInfo info("Cutlass", "air slash", 6.5f, 5, 20, 1.25f, true);
    EXPECT_EQ(info.weapon_name, "Cutlass");
    EXPECT_EQ(info.skill_name, "air slash");
    EXPECT_FLOAT_EQ(info.cast_range, 6.5f);
    EXPECT_FLOAT_EQ(info.cooldown, 5);
    EXPECT_EQ(info.mana_cost, 20);
    EXPECT_FLOAT_EQ(info.casttime, 1.25f);
    EXPECT_TRUE(info.require_target);
}

}  // namespace
