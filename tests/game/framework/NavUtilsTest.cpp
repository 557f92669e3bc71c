#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshGeometry.h"
#include "game/framework/Extensions.h"
#include "game/framework/Utils.h"
#include "support/EngineFixture.h"

namespace {

// Two floors, 30 x 30 around the origin and 10 x 10 around (60, 0, 0), not joined.
class NavUtils : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        eng::NavMeshGeometry g;
        Floor(g, {0, 0, 0}, 15);
        Floor(g, {60, 0, 0}, 5);
        eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::Build(g, eng::NavMeshBuildSettings{}));
        eng::GameObject* go = eng::GameObject::Create("walker");
        go->transform()->SetPosition({0, 0, -10});
        agent = go->AddComponent<eng::NavMeshAgent>();
        agent->SetSpeed(3.5f);
        Frame();
    }
    static void Floor(eng::NavMeshGeometry& g, const glm::vec3& c, float half) {
        glm::vec3 a = c + glm::vec3(-half, 0, -half), b = c + glm::vec3(half, 0, -half),
                  d = c + glm::vec3(half, 0, half), e = c + glm::vec3(-half, 0, half);
        g.AddTriangle(a, d, b, true);
        g.AddTriangle(a, e, d, true);
    }
    static void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, tolerance);
    }
    eng::NavMeshAgent* agent = nullptr;
};

TEST_F(NavUtils, ClosestMeshPointOrTheStartWhenNoneIsNear) {
    ExpectNear(Utils::NavMeshClosestPoint({3, 4, 5}), {3, 0, 5}, 0.3f);
    ExpectNear(Utils::NavMeshClosestPoint({20, 0, 0}), {14.5f, 0, 0},
               0.6f);  // the edge, less the agent radius
    ExpectNear(Utils::NavMeshClosestPoint({500, 0, 0}), {500, 0, 0}, 0);
}

TEST_F(NavUtils, NearestValidDestinationTakesPartialPathsThenNearbyMeshThenStays) {
    // On the mesh: the destination itself.
    ExpectNear(Extensions::NearestValidDestination(agent, {5, 0, 5}), {5, 0, 5}, 0.3f);
    // On the unreachable floor: the partial path ends at the near edge of the big floor.
    glm::vec3 partial = Extensions::NearestValidDestination(agent, {60, 0, 0});
    EXPECT_GT(partial.x, 13.0f);
    EXPECT_LE(partial.x, 15.1f);
    // Off the mesh but within twice the speed of its edge.
    ExpectNear(Extensions::NearestValidDestination(agent, {-20, 0, 0}), {-14.5f, 0, 0}, 0.6f);
    // Off the mesh and far from it: the agent stays where it is.
    const glm::vec3 standing = agent->transform()->position();
    ExpectNear(Extensions::NearestValidDestination(agent, {-40, 0, 0}), standing, 0);
    ExpectNear(standing, {0, 0, -10}, 0.3f);
}

TEST_F(NavUtils, ResetMovementDropsThePathAndStops) {
    ASSERT_TRUE(agent->SetDestination({10, 0, 10}));
    Frames(10);
    Extensions::ResetMovement(agent);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), glm::vec3(0));
}

}  // namespace
