/*
 * Checks navigation mesh queries on a floor with a block in its middle: sampling points, finding
 * paths, casting rays, and answers when the mesh is empty or removed. The main fixture builds that
 * floor and registers it before a test body runs, so its tests go straight to the static NavMesh
 * calls; the two tests on the base fixture prepare their own data. Expected positions allow for
 * erosion, which keeps the mesh short of real edges, and for the cell grid, so many comparisons
 * take a tolerance of about a cell.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "tests/engine/nav/NavFixture.h"

using namespace eng;

namespace {

class NavMeshQueryTest : public NavTest {
public:
    // A failed ASSERT here makes gtest skip the test body, so no query runs on a missing mesh.
    // Zero is the handle that would mean nothing was added.
    void SetUp() override {
        NavTest::SetUp();
        data = FloorWithBlock();
        ASSERT_FALSE(data.IsEmpty());
        ASSERT_NE(NavMesh::AddNavMeshData(data), 0);
    }
    NavMeshData data;
};

TEST_F(NavMeshQueryTest, BuiltPolygonsCarryFlagsFiltersAccept) {
    EXPECT_GT(data.polygonCount, 0);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, NavMesh::AllAreas));
    // A mask without the walkable flag takes nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, 0));
}

struct SampleCase {
    const char* what;
    glm::vec3 point;
    float radius;
    bool found;
    glm::vec3 expected;  // across; the height is the floor's
};

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestMeshPointWithinTheRadius) {
    // The radius counts height too: 1.5 above the mesh is within 2, but 3 above is not. Radii of
    // zero and below find nothing, even for a point lying on the mesh.
    const SampleCase cases[] = {
        {"on the mesh", {5, 0, 5}, 1, true, {5, 0, 5}},
        {"above it", {5, 1.5f, -5}, 2, true, {5, 0, -5}},
        {"too far above", {5, 3, -5}, 2, false, {}},
        {"beside the floor's edge", {17, 0, 0}, 100, true, {14.25f, 0, 0}},
        {"inside the block: its eroded edge", {0.5f, 0, 0}, 10, true, {2.5f, 0, 0}},
        {"zero radius", {5, 0, 5}, 0, false, {}},
        {"negative radius", {5, 0, 5}, -1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.point, hit, c.radius, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        // Cells of 0.3 put edges within a cell of where they are asked for.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.35f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.35f);
        EXPECT_NEAR(hit.position.y, 0, 0.25f);
        // Distance is measured in space from the asked point, so the case 1.5 above the mesh
        // reports about 1.5 and not zero.
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
    }
}

TEST_F(NavMeshQueryTest, PathGoesAroundTheBlock) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Start and end alone make two corners, so a third proves the path turns somewhere.
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_NEAR(glm::length(path.corners().front() - glm::vec3(-8, 0, 0)), 0, 0.3f);
    EXPECT_NEAR(glm::length(path.corners().back() - glm::vec3(8, 0, 0)), 0, 0.3f);
    float length = 0;
    for (size_t i = 1; i < path.corners().size(); ++i) {
        length += glm::length(path.corners()[i] - path.corners()[i - 1]);
        // No segment cuts through the block: its middle stays out of it.
        glm::vec3 mid = (path.corners()[i] + path.corners()[i - 1]) * 0.5f;
        EXPECT_FALSE(InBlock(mid, 0.2f));
    }
    // The straight line is 16 long; a way round must be longer, and the upper bound rules out a
    // needless swing.
    EXPECT_GT(length, 16.5f);
    EXPECT_LT(length, 20);
}

TEST_F(NavMeshQueryTest, UnreachableTargetsGivePartialPathsThatCountAsFound) {
    NavMeshPath path;
    // Inside the block: the path ends at the block's edge.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {0.5f, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_FALSE(InBlock(path.corners().back(), 0.3f));
    // The eroded edges lie near x -2.5 and 2.5, which is 3 and 2 from the target, so the bound
    // takes an end on either side.
    EXPECT_LT(glm::length(path.corners().back() - glm::vec3(0.5f, 0, 0)), 3.5f);

    // Far off the mesh, or starting off it: no path at all, and the path object is emptied.
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_TRUE(path.corners().empty());
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 20, 0}, {8, 0, 0}, NavMesh::AllAreas, path));

    // One path object reused keeps only the latest path.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 8}, {8, 0, 8}, NavMesh::AllAreas, path));
    // The line at z 8 passes clear of the block, so start and end suffice. Corners left over from
    // earlier calls would raise the count.
    EXPECT_EQ(path.corners().size(), 2u);
}

TEST_F(NavMeshQueryTest, SeparateFloorsGiveAPartialPathToTheNearestReachablePoint) {
    // Two floors in one mesh, and a pen walled in on the first: nothing joins them.
    NavMeshGeometry g;
    // The last argument is half the width: these two floors span x 95 to 105 and 115 to 125,
    // leaving a gap of 10.
    AddFloor(g, {100, 0, 0}, 5);
    AddFloor(g, {120, 0, 0}, 5);
    AddFloor(g, {100, 0, 30}, 10);
    // The four walls overlap at their corners, so the pen has no way out.
    AddBlock(g, {{100, 1, 26}, {4, 1, 0.5f}});
    AddBlock(g, {{100, 1, 34}, {4, 1, 0.5f}});
    AddBlock(g, {{96, 1, 30}, {0.5f, 1, 4}});
    AddBlock(g, {{104, 1, 30}, {0.5f, 1, 4}});
    NavMesh::AddNavMeshData(NavMeshBuilder::Build(g, NavMeshBuildSettings{}));
    struct Case {
        const char* what;
        glm::vec3 from, target, end;
    };
    // A partial path ends at the reachable point nearest the target, not the one nearest the
    // start. Aslant, the target's z of 3 is kept and x stops at the eroded edge, 104.5; toward a
    // corner, z 4.9 is cut to 4.5 as well.
    const Case cases[] = {
        {"straight across the gap", {100, 0, 0}, {118, 0, 0}, {104.5f, 0, 0}},
        {"aslant across the gap", {100, 0, -3}, {117, 0, 3}, {104.5f, 0, 3}},
        {"toward a corner", {100, 0, 0}, {116, 0, 4.9f}, {104.5f, 0, 4.5f}},
        {"back from the far floor", {120, 0, 0}, {101, 0, 1}, {115.5f, 0, 1}},
        {"into the pen", {92, 0, 30}, {101, 0, 30}, {105, 0, 30}},
        {"out of the pen", {100, 0, 30}, {108, 0, 31}, {103, 0, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.target, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
        // The eroded edges lie on the cell grid, up to a cell and a bit from where they are asked.
        EXPECT_NEAR(path.corners().back().x, c.end.x, 0.45f);
        EXPECT_NEAR(path.corners().back().z, c.end.z, 0.45f);
    }
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheMeshEdge) {
    NavMeshHit hit;
    // False means nothing stood in the way, and the hit position is then the target itself.
    EXPECT_FALSE(NavMesh::Raycast({-8, 0, 8}, {8, 0, 8}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 8, 1e-3f);
    ASSERT_TRUE(NavMesh::Raycast({-8, 0, 0}, {8, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -2.5f, 0.35f);
    // From x -8 to the eroded edge at -2.5 is 5.5; the normal points back toward the start, along
    // -x.
    EXPECT_NEAR(hit.distance, 5.5f, 0.35f);
    EXPECT_LT(hit.normal.x, -0.9f);
}

TEST_F(NavTest, EmptyGeometryGivesAnEmptyMeshAndNoAnswers) {
    NavMeshGeometry g;
    AddBlock(g, {{0, 1, 0}, {2, 1, 2}});  // nothing to walk on
    NavMeshData empty = NavMeshBuilder::Build(g, NavMeshBuildSettings{});
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(NavMeshBuilder::Build(NavMeshGeometry{}, NavMeshBuildSettings{}).IsEmpty());
    // Even empty data gets a nonzero handle.
    EXPECT_NE(NavMesh::AddNavMeshData(empty), 0);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
    // Either a false return or a filled hit passes; what must not happen is a true return without
    // a hit.
    EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit, NavMesh::AllAreas) && !hit.hit);
}

TEST_F(NavTest, RemovedMeshAnswersNoMore) {
    int id = NavMesh::AddNavMeshData(FloorWithBlock());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, NavMesh::AllAreas));
    NavMesh::RemoveNavMeshData(id);
    // The same sample succeeded before the removal, so the removal is what makes it fail.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, NavMesh::AllAreas));
}

}  // namespace
