// The engine's steps after the updates run in one fixed order, whichever
// module a world used first.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/render/FollowCamera.h"
#include "engine/tween/TweenWorld.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

class PostUpdateOrderTest : public EngineTest {
public:
    static eng::NavMeshData Floor() {
        eng::NavMeshGeometry g;
        const glm::vec3 a{-10, 0, -10}, b{10, 0, -10}, c{10, 0, 10}, d{-10, 0, 10};
        g.AddTriangle(a, c, b, true);
        g.AddTriangle(a, d, c, true);
        return eng::NavMeshBuilder::Build(g, eng::NavMeshBuildSettings{});
    }

    // Heights, frame by frame, of an agent standing on a floor while a tween lifts it by 2.
    std::vector<float> LiftHeights(bool tweensFirst) {
        rt.reset();
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
        const eng::NavMeshData floor = Floor();
        if (tweensFirst) eng::TweenWorld::Current();
        eng::NavMesh::AddNavMeshData(floor);
        auto* go = eng::GameObject::Create("Monster");
        go->transform()->SetPosition({1, 0, 1});
        go->AddComponent<eng::NavMeshAgent>();
        Frame();
        eng::Tweens::MoveY(go->transform(), 2, 0.25f);
        std::vector<float> heights;
        for (int i = 0; i < 24; ++i) {
            Frame();
            heights.push_back(go->transform()->position().y);
        }
        return heights;
    }
};

TEST_F(PostUpdateOrderTest, LiftTweenOnAnActiveAgentEndsAtOneHeightWhicheverModuleCameFirst) {
    const std::vector<float> tweensFirst = LiftHeights(true);
    const std::vector<float> agentsFirst = LiftHeights(false);
    EXPECT_EQ(tweensFirst, agentsFirst);
    // The agent steps after the tween, so it keeps the monster on the mesh.
    eng::NavMeshHit floor;
    ASSERT_TRUE(eng::NavMesh::SamplePosition({1, 0, 1}, floor, 1, eng::NavMesh::AllAreas));
    EXPECT_FLOAT_EQ(agentsFirst.back(), floor.position.y);
}

// Moves its object in LateUpdate, as the player moves its camera root.
class LateMover : public eng::Behaviour {
    ENG_TYPE(LateMover, eng::Behaviour)
public:
    void LateUpdate() override { transform()->SetPosition(transform()->position() + glm::vec3(0, 0, 1)); }
};

TEST_F(PostUpdateOrderTest, FollowCameraMadeBeforeThePlayerStandsWhereThePlayersLateUpdateLeftIt) {
    auto* rig = eng::GameObject::Create("Rig")->AddComponent<eng::FollowCamera>();
    rig->distance = 5;
    rig->damping = 0;
    auto* player = eng::GameObject::Create("Player");
    player->AddComponent<LateMover>();
    rig->SetTarget(player->transform());
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(rig->transform()->position(), player->transform()->position() - glm::vec3(0, 0, 5))
            << "frame " << i;
    }
}

}  // namespace
