#include <gtest/gtest.h>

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

TEST(ParticleSystemRenderer, ColourAndCountFollowTheClock) {
    eng::Runtime rt;
    auto* go = GameObject::Create("P");
    go->SetActive(false);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->looping = false;
    ps->duration = 1;
    ps->emissionRate = 4;
    ps->startLifetime = 2;
    ps->startColor = {1, 0.5f, 0, 1};
    struct Case {
        float time;
        size_t count;
    };
    // Births at 0, .25, .5, .75, 1; each lives two seconds.
    const Case cases[] = {{0, 1}, {0.6f, 3}, {1.5f, 5}, {2.3f, 3}, {3.1f, 0}};
    for (const Case& c : cases) {
        std::vector<eng::Particle> out;
        eng::ParticleSystemRenderer::Collect(*ps, c.time, {0, 0, 0}, 7, nullptr, out);
        EXPECT_EQ(out.size(), c.count) << "at " << c.time;
    }
    // Halfway through its life the first particle has half its alpha.
    std::vector<eng::Particle> out;
    eng::ParticleSystemRenderer::Collect(*ps, 1.0f, {0, 0, 0}, 7, nullptr, out);
    ASSERT_FALSE(out.empty());
    EXPECT_FLOAT_EQ(out.front().color.w, 0.5f);
    EXPECT_FLOAT_EQ(out.front().color.x, 1);
    // The cap holds the newest.
    ps->maxParticles = 2;
    out.clear();
    eng::ParticleSystemRenderer::Collect(*ps, 1.5f, {0, 0, 0}, 7, nullptr, out);
    EXPECT_EQ(out.size(), 2u);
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

}  // namespace
