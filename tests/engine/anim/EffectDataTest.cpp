/*
 * Drives particle systems, line renderers and meshes through the engine fixture and checks the
 * state they report afterwards. The particle tests step whole frames of 1/64 second, so the
 * expected clock values are exact binary fractions. The line and mesh tests feed in bad indices
 * beside good ones and look for the logged error as well as the data that was kept.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/anim/LineRenderer.h"
#include "engine/anim/Mesh.h"
#include "engine/anim/MeshFilter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using ParticleSystemTest = EngineTest;

eng::ParticleSystem* MakeSystem(const char* name, eng::Transform* parent = nullptr) {
    auto* go = eng::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<eng::ParticleSystem>();
}

TEST_F(ParticleSystemTest, ParticleSystem_PlaysWhenEnabledAndAOneShotEndsAfterItsLastParticle) {
    auto* burst = MakeSystem("burst");
    burst->looping = false;
    burst->duration = 0.5f;
    burst->startLifetime = 0.25f;
    EXPECT_TRUE(burst->isPlaying());
    // 33 frames are about 0.516 s, just past the 0.5 s duration. Emission is over, but particles
    // born near the end live 0.25 s more, so the system still counts as playing.
    Frames(33);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FALSE(burst->isEmitting());
    // 49 frames in all are about 0.766 s, past 0.5 + 0.25, so the last particle is gone too.
    Frames(16);
    EXPECT_TRUE(burst->isStopped());
    burst->gameObject()->SetActive(false);
    burst->gameObject()->SetActive(true);  // taken from a pool again
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FLOAT_EQ(burst->time(), 0);
}

TEST_F(ParticleSystemTest, ParticleSystem_PauseHoldsItsClockAndPlayResumes) {
    auto* fury = MakeSystem("fury");
    Frames(8);
    fury->Pause();
    EXPECT_TRUE(fury->isPaused());
    EXPECT_FALSE(fury->isPlaying());
    Frames(8);
    // Only the first 8 frames count: 8 / 64 = 0.125. The 8 paused ones add nothing.
    EXPECT_FLOAT_EQ(fury->time(), 0.125f);
    fury->Play();
    Frames(8);
    EXPECT_FLOAT_EQ(fury->time(), 0.25f);
}

TEST_F(ParticleSystemTest, ParticleSystem_WithChildrenReachesEverySystemUnderIt) {
    auto* top = MakeSystem("top");
    auto* child = MakeSystem("child", top->transform());
    auto* grandchild = MakeSystem("grandchild", child->transform());
    top->Stop();
    for (auto* p : {top, child, grandchild}) EXPECT_TRUE(p->isStopped());
    // With false only the system itself is started; the call without an argument reaches down to
    // the grandchild.
    top->Play(false);
    EXPECT_TRUE(top->isPlaying());
    EXPECT_TRUE(child->isStopped());
    top->Play();
    EXPECT_TRUE(grandchild->isPlaying());
}

using LineAndMeshTest = EngineTest;

TEST_F(LineAndMeshTest, LineRenderer_PointsAreSetByIndexWithinTheCount) {
    auto* line = eng::GameObject::Create("line")->AddComponent<eng::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 0, 0});
    line->SetPosition(1, {1, 20, 0});
    // An index equal to the count is already outside it.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Error, "LineRenderer.SetPosition: index 2 is outside the 2 points"));
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1, 20, 0));
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineAndMeshTest, Mesh_RejectsBadTrianglesAndGivesFacesTheirNormals) {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "View Mesh";
    mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // Two indices make no whole triangle, and index 4 is one past the last of the four vertices.
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Mesh 'View Mesh': triangle index 4 names no vertex"));
    // The winding decides the side: edge (0, 0, 1) crossed with edge (1, 0, 1) gives (0, 1, 0), so
    // both faces look up.
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->normals().size(), 4u);
    for (const glm::vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n - glm::vec3(0, 1, 0)), 0.0f, 1e-6f);

    auto* filter = eng::GameObject::Create("fov")->AddComponent<eng::MeshFilter>();
    filter->SetMesh(mesh);
    // The filter shares the mesh rather than copying it, so a rising version tells its holder that
    // the data changed.
    uint64_t version = mesh->Version();
    mesh->Clear();
    EXPECT_EQ(filter->mesh()->vertexCount(), 0);
    EXPECT_GT(filter->mesh()->Version(), version);
}

}  // namespace
