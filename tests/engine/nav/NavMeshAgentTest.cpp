/*
 * Walks NavMeshAgents over small baked meshes and checks planning, steering, stopping, warping and
 * triggers. Most tests use one walker at (-8, 0, 0) on a 30 x 30 floor with a block in the middle,
 * so the straight way to the other side is shut. A test sets a destination, which plans the path
 * at once, and then runs frames of 1/64 s to move the agent. Tests on plain NavTest set up their
 * own world instead, with two floors or with no mesh.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/nav/NavFixture.h"

using namespace eng;

namespace {

// Shared by all gate counters and not cleared by the fixture, so a test that reads these sets them
// to zero first.
int gateEntries = 0;
int gateExits = 0;

class GateCounter : public Behaviour {
    ENG_TYPE(GateCounter, Behaviour)
public:
    void OnTriggerEnter(Collider*) override { ++gateEntries; }
    void OnTriggerExit(Collider*) override { ++gateExits; }
};

class NavMeshAgentTest : public NavTest {
public:
    void SetUp() override {
        NavTest::SetUp();
        // The mesh goes into the world before the agent is made, so the agent finds ground under
        // it from the start.
        NavMesh::AddNavMeshData(FloorWithBlock());
        GameObject* go = GameObject::Create("walker");
        go->transform()->SetPosition({-8, 0, 0});
        agent = go->AddComponent<NavMeshAgent>();
        // With these values full speed takes 4 / 20 = 0.2 s and 0.4 units, which the distances
        // expected below count on.
        agent->SetSpeed(4);
        agent->SetAcceleration(20);
    }
    glm::vec3 Pos() const { return agent->transform()->position(); }
    // Distance on the ground plane; height is left out because the mesh surface may lie slightly
    // off the floor.
    static float Across(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    // Frames until the agent stands still (or the time runs out); whether it ever entered the block.
    bool WalkUntilStill(float seconds = 10) {
        bool entered = false;
        int still = 0;
        // Asks for five still frames in a row, so a moment of no speed on the way, such as before
        // setting off, does not end the walk. The time limit keeps an agent that never settles
        // from looping for good.
        for (float t = 0; t < seconds && still < 5; t += kFrame) {
            Frame();
            entered = entered || InBlock(Pos(), 0);
            still = glm::length(agent->velocity()) < 1e-4f ? still + 1 : 0;
        }
        return entered;
    }

    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksAroundTheBlockAndStopsWithinItsStoppingDistance) {
    agent->SetStoppingDistance(1);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(agent->destination(), glm::vec3(8, 0, 0));
    float before = agent->remainingDistance();
    // The straight line is 16 long. Even a path touching the block's bare corners takes about
    // 16.65, so this shows that the distance follows the corners.
    EXPECT_GT(before, 16.5f);
    Frames(32);
    // Half a second covers about 1.6 units: 0.4 while speeding up and 1.2 at full speed.
    EXPECT_LT(agent->remainingDistance(), before - 1);
    EXPECT_FALSE(WalkUntilStill());
    float left = Across(Pos(), {8, 0, 0});
    EXPECT_LE(left, 1.01f);
    EXPECT_GT(left, 0.8f);
    EXPECT_NEAR(Pos().y, 0, 0.25f);
    // Stopping early leaves the distance at what is still ahead and does not set it to zero.
    EXPECT_NEAR(agent->remainingDistance(), 1, 0.05f);
}

TEST_F(NavMeshAgentTest, WalksAtItsSpeedAndFacesItsWay) {
    agent->transform()->SetPosition({-8, 0, 8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Frames(64);  // one second: speeding up takes 0.2 s of it
    // One second at speed 4 would be 4 units. Speeding up covers 0.4 in 0.2 s instead of 0.8, so x
    // ends near -4.4.
    EXPECT_NEAR(Pos().x, -8 + 4 - 0.4f, 0.1f);
    EXPECT_NEAR(glm::length(agent->velocity()), 4, 1e-3f);
    EXPECT_GT(agent->transform()->forward().x, 0.99f);
    agent->SetUpdateRotation(false);
    agent->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    Frame();
    // The agent is still walking along x, so an unchanged rotation shows that it no longer turns
    // the object.
    EXPECT_EQ(agent->transform()->rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(NavMeshAgentTest, DestinationInsideTheBlockIsAPartialPathStillWalked) {
    ASSERT_TRUE(agent->SetDestination({0.5f, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    // From x = 0.5 the side at 2 is 1.5 away, nearer than the other three, so the agent has to go
    // round the block to reach it.
    EXPECT_FALSE(WalkUntilStill());
    // The nearest free point is on the block's far side, past its eroded edge.
    EXPECT_NEAR(Pos().x, 2.5f, 0.4f);
    EXPECT_NEAR(Pos().z, 0, 0.4f);
}

TEST_F(NavMeshAgentTest, DestinationsFarOffTheMeshAreRefused) {
    EXPECT_FALSE(agent->SetDestination({50, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({50, 0, 0}, path));
    // The path object of the failed query is used again and must be filled afresh.
    EXPECT_TRUE(agent->CalculatePath({8, 0, 0}, path));
    EXPECT_NEAR(Across(path.corners().back(), {8, 0, 0}), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, StopResetAndZeroVelocity) {
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Frames(32);
    agent->SetIsStopped(true);
    // Stopping takes some frames of slowing down, so the position to hold is read after that.
    WalkUntilStill(2);
    glm::vec3 held = Pos();
    Frames(16);
    EXPECT_EQ(Pos(), held);
    // Being stopped keeps the path, which is why the walk goes on below without a new destination.
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    Frames(16);
    EXPECT_GT(Pos().z, held.z);

    // Clearing the path and the velocity halts it on the spot.
    agent->ResetPath();
    agent->SetVelocity({0, 0, 0});
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    held = Pos();
    Frame();
    EXPECT_EQ(Pos(), held);
}

TEST_F(NavMeshAgentTest, TransformWritesMoveTheAgentThere) {
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Frames(8);
    // A pull to the other side of the block, slightly above the floor.
    agent->transform()->SetPosition({6, 0.5f, -6});
    Frame();
    EXPECT_NEAR(Pos().y, 0, 0.25f);  // back on the mesh
    // At speed 4 one frame is 0.0625 units, so 0.2 leaves room for a step but not for a jump back
    // to the old place.
    EXPECT_LT(Across(Pos(), {6, 0, -6}), 0.2f);
    // No new destination is set: the old one survives the move and is reached from the new place.
    WalkUntilStill();
    EXPECT_LT(Across(Pos(), {8, 0, 8}), 0.05f);
}

TEST_F(NavMeshAgentTest, SwitchedOffItStaysAndStillWarps) {
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Frames(16);
    agent->SetEnabled(false);
    glm::vec3 held = Pos();
    Frames(16);
    EXPECT_EQ(Pos(), held);
    EXPECT_FALSE(agent->SetDestination({8, 0, 8}));

    // Warp while off puts the object exactly there, even off the mesh (a boat).
    EXPECT_TRUE(agent->Warp({40, 3, 40}));
    EXPECT_EQ(Pos(), glm::vec3(40, 3, 40));
    EXPECT_TRUE(agent->Warp({5, 0.5f, -5}));
    // Switching on picks up the mesh at the warped position, so a destination can be set right
    // away.
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
    WalkUntilStill();
    EXPECT_LT(Across(Pos(), {8, 0, -5}), 0.05f);

    // Warp while on lands on the mesh and drops the path.
    ASSERT_TRUE(agent->SetDestination({-8, 0, 8}));
    EXPECT_TRUE(agent->Warp({-5, 1, -5}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(Pos().y, 0, 0.25f);
    // With the agent on, the result tells whether mesh was found there. The object is moved in
    // either case.
    EXPECT_FALSE(agent->Warp({60, 0, 60}));
    EXPECT_EQ(Pos(), glm::vec3(60, 0, 60));
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, PathCornersStartAtTheAgent) {
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    NavMeshPath path = agent->path();
    // The start, at least one turn at the block and the end.
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_LT(Across(path.corners().front(), Pos()), 1e-3f);
    EXPECT_LT(Across(path.corners().back(), {8, 0, 0}), 0.01f);
}

TEST_F(NavMeshAgentTest, ChasingAMovingTargetKeepsUp) {
    // A target walking along z, the agent re-pathing every 0.2 s like the game's follow.
    glm::vec3 goal(8, 0, -10);
    float countdown = 0;
    for (int i = 0; i < 64 * 6; ++i) {
        // The goal moves 2 units a second for six seconds, from z = -10 to about 2. The limit of
        // 10 would keep it on the floor in a longer run.
        goal.z = std::min(goal.z + 2 * kFrame, 10.0f);
        countdown -= kFrame;
        // Starting from 0, the first frame already plans. After that 0.2 s runs out every 13
        // frames.
        if (countdown < 0) {
            ASSERT_TRUE(agent->SetDestination(goal));
            countdown = 0.2f;
        }
        Frame();
        ASSERT_FALSE(InBlock(Pos(), 0));
    }
    // The goal has moved on since the last planning, so its final place is set once more.
    ASSERT_TRUE(agent->SetDestination(goal));
    WalkUntilStill();
    EXPECT_LT(Across(Pos(), goal), 0.05f);
}

// Setting a new destination while walking must give the same answer as planning from nothing,
// whatever the target crosses: a block, a gap or the floor's edge.
TEST_F(NavTest, ChasedPathsEndWhereAFreshPathWould) {
    // The floor with its block, and a second floor beyond a gap in the same mesh.
    NavMeshGeometry g;
    AddFloor(g, {0, 0, 0}, 15);
    AddBlock(g, {{0, 1, 0}, {2, 1, 2}});
    // This floor runs from x = 23 to 33 and the first one ends at 15, so no path joins them.
    AddFloor(g, {28, 0, 0}, 5);
    NavMesh::AddNavMeshData(NavMeshBuilder::Build(g, NavMeshBuildSettings{}));
    struct Track {
        const char* what;
        glm::vec3 from, to;  // the target walks from one to the other in three seconds
    };
    const Track tracks[] = {
        {"across the open floor", {8, 0, -10}, {8, 0, 10}},
        {"through the block", {-6, 0, 0.5f}, {6, 0, 0.5f}},
        {"along the far floor", {28, 0, -4}, {28, 0, 4}},
        {"from the far floor over the gap", {28, 0, 2}, {8, 0, 2}},
        {"off the floor's end", {10, 0, -10}, {10, 0, -25}},
    };
    for (const Track& track : tracks) {
        SCOPED_TRACE(track.what);
        GameObject* go = GameObject::Create("chaser");
        go->transform()->SetPosition({-8, 0, 0});
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(4);
        agent->SetAcceleration(20);
        float countdown = 0;
        const int frames = 3 * 64;
        // Runs to i = frames inclusive, so the target gets all the way to its end point; at i = 96
        // it is half way.
        for (int i = 0; i <= frames; ++i) {
            glm::vec3 goal = track.from + (track.to - track.from) * (static_cast<float>(i) / frames);
            countdown -= kFrame;
            if (countdown < 0) {
                countdown = 0.2f;
                NavMeshPath fresh;
                // Planned from the same position just before SetDestination(), so the two results
                // can be compared. A target too far off the mesh must be refused by both.
                bool planned = agent->CalculatePath(goal, fresh);
                ASSERT_EQ(agent->SetDestination(goal), planned) << "frame " << i;
                if (planned) {
                    ASSERT_EQ(agent->pathStatus(), fresh.status()) << "frame " << i;
                    glm::vec3 end = agent->path().corners().back();
                    ASSERT_LT(glm::length(end - fresh.corners().back()), 1e-3f) << "frame " << i;
                }
            }
            Frame();
            ASSERT_FALSE(InBlock(agent->transform()->position(), 0));
        }
        // A frame runs between destroying one chaser and making the next, so the tracks do not
        // mix.
        Destroy(go);
        Frame();
    }
}

TEST_F(NavMeshAgentTest, BodyWalkedByTheAgentPassesThroughATrigger) {
    gateEntries = gateExits = 0;
    // Raised by 1 to bring the capsule to the height of the gate's centre.
    agent->gameObject()->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    GameObject* gate = GameObject::Create("gate");
    gate->transform()->SetPosition({0, 1, 8});
    gate->AddComponent<BoxCollider>()->SetIsTrigger(true);
    gate->AddComponent<GateCounter>();
    agent->transform()->SetPosition({-8, 0, 8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    WalkUntilStill();
    // Exactly one entry and one exit: the trigger does not stop the walker, and staying inside
    // does not count again.
    EXPECT_EQ(gateEntries, 1);
    EXPECT_EQ(gateExits, 1);
}

TEST_F(NavTest, AgentFieldsComeFromSceneData) {
    WriteAsset("scenes/Field.json", R"({"objects": [
        {"name": "monster", "components": [{"type": "NavMeshAgent", "fields": {
            "speed": 6, "angularSpeed": 240, "acceleration": 12, "stoppingDistance": 1.5, "updateRotation": false}}]}
    ]})");
    SceneManager::LoadScene("Field");
    auto* agent = FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed(), 6);
    EXPECT_EQ(agent->angularSpeed(), 240);
    EXPECT_EQ(agent->acceleration(), 12);
    EXPECT_EQ(agent->stoppingDistance(), 1.5f);
    EXPECT_FALSE(agent->updateRotation());
    // No mesh in this world: no path, no crash.
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    Frames(4);
    EXPECT_FALSE(agent->isOnNavMesh());
}

}  // namespace
