#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/LineRenderer.h"
#include "engine/anim/MeshFilter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::FrameBuilder;
using eng::FramePlan;
using eng::GameObject;
using eng::Material;

// A camera at the origin looking along +z, and helpers to place things in its view.
class FrameBuilderTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({640, 480});
        camera = GameObject::Create("Camera")->AddComponent<eng::Camera>();
    }
    eng::MeshRenderer* Box(const char* name, glm::vec3 at, Material* m = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box({1, 1, 1}));
        auto* r = go->AddComponent<eng::MeshRenderer>();
        if (m) r->SetSharedMaterial(m);
        return r;
    }
    FramePlan Build() {
        FramePlan plan;
        FrameBuilder::Build(*camera, false, plan);
        return plan;
    }
    eng::Camera* camera = nullptr;
};

TEST_F(FrameBuilderTest, OnlyShownRenderersInViewAndOnDrawnLayersAreSubmitted) {
    Box("Ahead", {0, 0, 10});
    Box("Behind", {0, 0, -10});
    Box("FarLeft", {-200, 0, 10});
    Box("BeyondFar", {0, 0, 1000});
    Box("Hidden", {1, 0, 10})->SetShown(false);
    Box("Inactive", {2, 0, 10})->gameObject()->SetActive(false);
    auto* layered = Box("Layered", {-1, 0, 10});
    layered->gameObject()->SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    FramePlan plan = Build();
    ASSERT_EQ(plan.opaque.size(), 1u);
    EXPECT_EQ(plan.opaque[0].model[3], glm::vec4(0, 0, 10, 1));
    EXPECT_EQ(plan.culled, 3);
    camera->cullingMask = 0xFFFFFFFFu;
    EXPECT_EQ(Build().opaque.size(), 2u);
}

TEST_F(FrameBuilderTest, BlendedMeshesGoFarToNearAfterTheOpaqueOnes) {
    Material* glass = Material::Create("Glass");
    glass->color.w = 0.5f;
    Material* dissolving = Material::Create("Body");
    dissolving->SetFloat("_Dissolve", 0.3f);
    Material* gone = Material::Create("Gone");
    gone->SetFloat("_Dissolve", 1);
    Box("Near", {0, 0, 5}, glass);
    Box("Far", {0, 0, 20}, glass);
    Box("Mid", {0, 0, 12}, dissolving);
    Box("Solid", {0, 0, 8});
    Box("Gone", {0, 0, 9}, gone);
    FramePlan plan = Build();
    ASSERT_EQ(plan.opaque.size(), 1u);
    ASSERT_EQ(plan.blended.size(), 3u);
    EXPECT_FLOAT_EQ(plan.blended[0].viewDepth, 20);
    EXPECT_FLOAT_EQ(plan.blended[1].viewDepth, 12);
    EXPECT_FLOAT_EQ(plan.blended[2].viewDepth, 5);
}

TEST_F(FrameBuilderTest, ParticlesBecomeCameraFacingQuads) {
    auto* go = GameObject::Create("Sparks");
    go->transform()->SetPosition({0, 0, 10});
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->emissionRate = 10;
    ps->startLifetime = 1;
    ps->startSize = 2;
    go->AddComponent<eng::ParticleSystemRenderer>();
    Frames(128);  // two seconds: a steady state of rate x lifetime particles
    FramePlan plan = Build();
    ASSERT_EQ(plan.particles.size(), 1u);
    const auto& v = plan.particles[0].vertices;
    ASSERT_EQ(v.size() % 6, 0u);
    EXPECT_NEAR(static_cast<float>(v.size() / 6), 10, 1);
    // Each quad lies in the camera's view plane, as wide as the particle.
    for (size_t i = 0; i < v.size(); i += 6) {
        EXPECT_FLOAT_EQ(v[i].position.z, v[i + 2].position.z);
        EXPECT_LE(glm::distance(v[i].position, v[i + 1].position), 2.0f + 1e-4f);
    }
    ps->Stop();
    EXPECT_TRUE(Build().particles.empty());
}

TEST_F(FrameBuilderTest, StretchedParticlesReachBackAlongTheirMotion) {
    auto* go = GameObject::Create("Streak");
    go->transform()->SetPosition({0, 0, 10});
    go->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // cone along +x
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->shape = eng::ParticleShape::Cone;
    ps->shapeRadius = 0;
    ps->shapeAngle = 0;
    ps->startSpeed = 10;
    ps->startSize = 0.2f;
    ps->emissionRate = 0;
    ps->Emit(1);
    auto* look = go->AddComponent<eng::ParticleSystemRenderer>();
    look->renderMode = eng::ParticleRenderMode::Stretched;
    look->velocityScale = 0.1f;
    FramePlan plan = Build();
    ASSERT_EQ(plan.particles.size(), 1u);
    const auto& v = plan.particles[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& q : v) {
        lo = glm::min(lo, q.position);
        hi = glm::max(hi, q.position);
    }
    // A second of flight at 10 a second over 0.1 s, plus the particle's own size, lying along x.
    EXPECT_NEAR(hi.x - lo.x, 1.2f, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, 0.2f, 1e-4f);
    EXPECT_NEAR(hi.x, 0.1f, 1e-4f);
}

// A blade's tip on an arm of 2 turning once a second in the camera's view:
// the ribbon lies on the circle the tip went round, from the tip back to
// where it was a quarter second ago, narrowing and fading as it goes.
TEST_F(FrameBuilderTest, ATrailFollowsItsObjectsPathThroughTheWorld) {
    auto* pivot = GameObject::Create("Swing");
    pivot->transform()->SetPosition({0, 0, 10});
    auto* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(pivot->transform(), false);
    tip->transform()->SetLocalPosition({2, 0, 0});
    auto* trail = tip->AddComponent<eng::TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.05f;
    trail->widthMultiplier = 0.4f;
    auto angleAt = [](int frame) { return 6.2831853f * static_cast<float>(frame) * kFrame; };
    for (int f = 1; f <= 70; ++f) {
        pivot->transform()->SetRotation(glm::angleAxis(angleAt(f), glm::vec3(0, 0, 1)));
        Frame();
    }
    FramePlan plan = Build();
    ASSERT_EQ(plan.trails.size(), 1u);
    const auto& v = plan.trails[0].vertices;
    ASSERT_GE(v.size(), 6u * 10);
    const glm::vec3 centre(0, 0, 10);
    for (size_t i = 0; i < v.size(); i += 6) {
        glm::vec3 mid = 0.5f * (v[i].position + v[i + 1].position);
        EXPECT_NEAR(glm::distance(mid, centre), 2, 0.05f) << i;
    }
    // The head is at the tip now, as wide as the trail.
    EXPECT_FLOAT_EQ(v.front().uv.x, 0);
    EXPECT_NEAR(glm::distance(0.5f * (v[0].position + v[1].position), tip->transform()->position()), 0,
                1e-4f);
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(v[0].color.w, 1);
    // The tail is where the tip was a quarter second (16 frames) ago.
    const auto& tailL = v[v.size() - 1];
    const auto& tailR = v[v.size() - 4];
    EXPECT_FLOAT_EQ(tailL.uv.x, 1);
    float then = angleAt(70 - 16);
    glm::vec3 was = centre + 2.0f * glm::vec3(std::cos(then), std::sin(then), 0);
    EXPECT_NEAR(glm::distance(0.5f * (tailL.position + tailR.position), was), 0, 0.05f);
    EXPECT_NEAR(glm::distance(tailL.position, tailR.position), 0, 1e-4f);
    EXPECT_NEAR(tailL.color.w, 0, 1e-4f);

    // Switched off and on again elsewhere (a pooled spawn), it starts afresh there.
    tip->SetActive(false);
    pivot->transform()->SetPosition({0, 4, 10});
    tip->SetActive(true);
    for (int f = 71; f <= 74; ++f) {
        pivot->transform()->SetRotation(glm::angleAxis(angleAt(f), glm::vec3(0, 0, 1)));
        Frame();
    }
    plan = Build();
    ASSERT_EQ(plan.trails.size(), 1u);
    ASSERT_FALSE(plan.trails[0].vertices.empty());
    for (const auto& q : plan.trails[0].vertices) EXPECT_GT(q.position.y, 2.5f);
}

TEST_F(FrameBuilderTest, ATrailOfAHugeWindowKeepsABoundedPath) {
    auto* go = GameObject::Create("Comet");
    auto* trail = go->AddComponent<eng::TrailRenderer>();
    trail->time = 1e9f;
    trail->minVertexDistance = 0;
    for (int f = 0; f < 5000; ++f) {
        go->transform()->SetPosition({0.01f * static_cast<float>(f), 0, 10});
        Frame();
    }
    EXPECT_EQ(trail->positionCount(), static_cast<int>(eng::TrailRenderer::kMostPoints));
    EXPECT_FLOAT_EQ(trail->Points().back().position.x, 49.99f);
}

TEST_F(FrameBuilderTest, LinesBecomeRibbonsOfTheirWidth) {
    auto* line = GameObject::Create("Track")->AddComponent<eng::LineRenderer>();
    line->SetPositions({{0, 0, 10}, {2, 0, 10}, {4, 0, 10}});
    line->SetWidth(1, 0.5f);
    line->textureScale = {3, 1};
    FramePlan plan = Build();
    ASSERT_EQ(plan.lines.size(), 1u);
    const auto& v = plan.lines[0].vertices;
    ASSERT_EQ(v.size(), 12u);  // two segments of two triangles
    // Facing the camera, the ribbon spreads across y.
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 1, 1e-5f);
    EXPECT_NEAR(v[0].position.x, 0, 1e-5f);
    EXPECT_NEAR(glm::distance(v[8].position, v[11].position), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(v[8].uv.x, 3);  // the far end at u = 1, scaled
    line->SetPositionCount(1);
    EXPECT_TRUE(Build().lines.empty());
}

TEST_F(FrameBuilderTest, BlobShadowsLieFlatUnderTheirObject) {
    auto* go = GameObject::Create("Shadow");
    go->transform()->SetPosition({0, -1, 10});
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<eng::BlobShadow>()->radius = 0.5f;
    FramePlan plan = Build();
    ASSERT_EQ(plan.shadows.vertices.size(), 6u);
    for (const auto& v : plan.shadows.vertices) {
        EXPECT_NEAR(v.position.y, -0.98f, 1e-5f);
        EXPECT_NEAR(std::abs(v.position.x), 1, 1e-5f);
    }
}

TEST_F(FrameBuilderTest, VisibilityTestKeepsSpheresTouchingTheFrustum) {
    glm::mat4 clip = camera->ProjectionMatrix() * camera->ViewMatrix();
    EXPECT_TRUE(FrameBuilder::SphereVisible(clip, {0, 0, 10}, 0.1f));
    EXPECT_FALSE(FrameBuilder::SphereVisible(clip, {0, 0, -5}, 1));
    EXPECT_TRUE(FrameBuilder::SphereVisible(clip, {0, 0, -5}, 5.5f));  // reaches past the near plane
    EXPECT_FALSE(FrameBuilder::SphereVisible(clip, {0, 0, 500}, 1));   // past the far plane
}

// The draw list keeps the order renderers were shown in through hides and
// shows, holds each once, and drops one that goes.
TEST_F(FrameBuilderTest, TheDrawListKeepsShowOrderHoldsEachOnceAndDropsTheDestroyed) {
    std::vector<eng::MeshRenderer*> boxes;
    for (const char* name : {"A", "B", "C", "D", "E"}) boxes.push_back(Box(name, {0, 0, 10}));
    auto names = [] {
        std::string out;
        for (eng::Drawable* d : eng::RenderWorld::Get().drawables()) out += d->gameObject()->name();
        return out;
    };
    EXPECT_EQ(names(), "ABCDE");
    boxes[1]->SetShown(false);
    boxes[3]->gameObject()->SetActive(false);
    EXPECT_EQ(names(), "ACE");
    boxes[1]->SetShown(true);
    boxes[1]->SetShown(true);
    boxes[3]->gameObject()->SetActive(true);
    EXPECT_EQ(names(), "ACEBD");
    // Hidden and shown again between two reads: once, at the end.
    boxes[0]->SetShown(false);
    boxes[0]->SetShown(true);
    EXPECT_EQ(names(), "CEBDA");
    eng::Destroy(boxes[2]->gameObject());
    Frame();
    EXPECT_EQ(names(), "EBDA");
}

}  // namespace
