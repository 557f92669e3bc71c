/*
 * Bakes navigation meshes from scene files and checks what goes into them, how they come back with
 * the scene, and how failures are reported. BakeScene() reads the scene's JSON and writes a
 * .navmesh file beside it, which loading the scene then picks up. Tests of that round trip replace
 * the runtime between baking and loading, so the mesh can come just from the file. The island
 * scene has ground, a hut that blocks the way, and three objects that must leave no hole.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBaker.h"
#include "tests/engine/nav/NavFixture.h"

using namespace eng;

namespace {

// Ground on layer 1 ("Ground"): a 40 x 40 square of two triangles.
const char* kIsland = R"({"objects": [
    {"name": "terrain", "layer": 1, "components": [{"type": "MeshCollider", "fields": {
        "vertices": [[-20, 0, -20], [20, 0, -20], [20, 0, 20], [-20, 0, 20]],
        "triangles": [0, 2, 1, 0, 3, 2]}}]},
    {"name": "hut", "position": [5, 1, 5], "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 4]}}]},
    {"name": "monster", "position": [-5, 0, -5], "components": [
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 1.5, "height": 3}},
        {"type": "NavMeshAgent", "fields": {"speed": 5}}]},
    {"name": "hidden rock", "active": false, "position": [-5, 1, 5], "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 2, 4]}}]},
    {"name": "gate", "position": [5, 1, -5], "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 2, 4], "isTrigger": true}}]}
]})";

class NavMeshBakeTest : public NavTest {
public:
    // Starts over with an empty world on the same assets, as the game does at start-up.
    void FreshRuntime() {
        // The old runtime is destroyed first. Assigning the new one directly would construct it
        // while the old one was still alive.
        rt.reset();
        rt = std::make_unique<Runtime>();
        rt->SetAssetsDir(assets.string());
    }
    // How far the nearest mesh point lies from p on the ground plane: about 0 where the mesh
    // covers p, more inside a hole, -1 when there is no mesh within 10.
    static float Hole(const glm::vec3& p) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(p, hit, 10, NavMesh::AllAreas)) return -1;
        return glm::length(glm::vec2(hit.position.x - p.x, hit.position.z - p.z));
    }
};

TEST_F(NavMeshBakeTest, BakesGroundAndSceneryOnlyAndWritesBesideTheScene) {
    WriteAsset("scenes/IslandTest.json", kIsland);
    NavMeshData data;
    ASSERT_TRUE(NavMeshBaker::BakeScene("IslandTest", NavMeshBuildSettings{}, &data));
    EXPECT_GT(data.polygonCount, 0);
    EXPECT_TRUE(std::filesystem::exists(assets / "scenes" / "IslandTest.navmesh"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "Baked the navigation mesh of IslandTest: " +
                                                   std::to_string(data.polygonCount) + " polygons"));
    // Baking woke nothing: no collider or agent of the scene is live.
    EXPECT_EQ(FindObjectOfType<NavMeshAgent>(true), nullptr);

    // Added by hand from the returned data; the next test goes through the written file instead.
    NavMesh::AddNavMeshData(data);
    // The hut is 4 wide, so its edge is 2 from the centre. The mesh keeps a further margin from
    // walls, which puts the nearest point beyond 2.3.
    EXPECT_GT(Hole({5, 0, 5}), 2.3f);     // the hut stands in the way
    EXPECT_LT(Hole({-5, 0, -5}), 0.01f);  // the monster is no obstacle
    EXPECT_LT(Hole({-5, 0, 5}), 0.01f);   // nor an inactive rock
    EXPECT_LT(Hole({5, 0, -5}), 0.01f);   // nor a trigger
}

TEST_F(NavMeshBakeTest, LoadingTheSceneLoadsItsBakedMesh) {
    WriteAsset("scenes/IslandTest.json", kIsland);
    ASSERT_TRUE(NavMeshBaker::BakeScene("IslandTest", NavMeshBuildSettings{}));
    FreshRuntime();
    Scene scene = SceneManager::LoadScene("IslandTest");
    auto* monster = FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->speed(), 5);
    ASSERT_TRUE(monster->SetDestination({10, 0, 10}));
    // Six seconds at speed 5 allow 30 units. The straight line is about 21.2 and runs through the
    // hut, so the rest is for the way round it.
    Frames(64 * 6);
    EXPECT_LT(glm::length(monster->transform()->position() - glm::vec3(10, 0, 10)), 0.25f);

    // Unloading the scene takes its mesh away.
    SceneManager::UnloadSceneAsync(scene);
    // Unloading is asynchronous and gets a few frames to finish.
    Frames(4);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
}

TEST_F(NavMeshBakeTest, SceneWithoutGroundBakesAnEmptyMeshAndAgentsFindNoPath) {
    WriteAsset("scenes/Rocks.json", R"({"objects": [
        {"name": "rock", "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 4]}}]},
        {"name": "walker", "position": [8, 0, 0], "components": [{"type": "NavMeshAgent"}]}
    ]})");
    NavMeshData data;
    // Having nothing to walk on is not an error: baking succeeds with an empty mesh. The rock is
    // scenery and not on the ground layer, so its top gives no floor.
    ASSERT_TRUE(NavMeshBaker::BakeScene("Rocks", NavMeshBuildSettings{}, &data));
    EXPECT_TRUE(data.IsEmpty());
    FreshRuntime();
    SceneManager::LoadScene("Rocks");
    auto* walker = FindObjectOfType<NavMeshAgent>();
    EXPECT_FALSE(walker->SetDestination({0, 0, 8}));
    Frames(8);
    // Without a path the walker must stay exactly where the scene put it.
    EXPECT_EQ(walker->transform()->position(), glm::vec3(8, 0, 0));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({8, 0, 0}, {0, 0, 8}, NavMesh::AllAreas, path));
}

TEST_F(NavMeshBakeTest, BadInputIsReported) {
    EXPECT_FALSE(NavMeshBaker::BakeScene("Nowhere", NavMeshBuildSettings{}));
    EXPECT_TRUE(
        log.ContainsAt(LogLevel::Error, "Cannot open " + (assets / "scenes" / "Nowhere.json").string()));
    // A damaged mesh beside a valid scene. Loading the scene has to report the file and carry on
    // with no mesh.
    WriteAsset("scenes/Broken.navmesh", "not a mesh");
    WriteAsset("scenes/Broken.json", R"({"objects": []})");
    // Emptied so that the error found below comes from this load.
    log.Clear();
    SceneManager::LoadScene("Broken");
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Navigation mesh " +
                                                    (assets / "scenes" / "Broken.navmesh").string() +
                                                    " is not a mesh of this version"));
}

}  // namespace
