/*
 * Checks ray queries against a row of colliders along z, a trigger sphere, a box wall and a
 * capsule, standing over a triangle floor. SetUp builds the row anew for each test; one test runs
 * a table of single-hit cases and the others query and alter the scene directly. The tests run no
 * frame between a change and the next query, so a query must see positions, scales and enabled
 * flags as they are at that moment.
 */
#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class RaycastTest : public PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The floor lies at y 0 and the other three are centred at y 1, so a ray along z at that
        // height meets them head-on and runs parallel to the floor without touching it.
        Ground("floor", {0, 0, 0}, 50);
        wall = Box("wall", {0, 1, 10}, {4, 2, 1}, "Monster");         // front face at z 9.5
        Sphere("zone", {0, 1, 5}, 1, "Monster")->SetIsTrigger(true);  // front at z 4
        Capsule("body", {0, 1, 20}, 0.5f, 2, "Player");               // front at z 19.5
    }
    BoxCollider* wall = nullptr;
    // This overload for hits hides the base class's Names for colliders inside this fixture.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject()->name());
        return out;
    }
};

// One row of the table. When `expected` is null, `distance` and `normal` are not read.
struct RayCase {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // null: no hit
    float distance;
    glm::vec3 normal;
};

TEST_F(RaycastTest, FirstHitHonoursDistanceMaskAndTriggers) {
    const LayerMask all = LayerMask::Everything();
    const LayerMask players = LayerMask::GetMask({"Player"});
    const float inf = Physics::kInfinity;
    // Expected distances run from the origin to the near surface: from y 4 down to the floor is 4,
    // from z 0 to the capsule is 20 - 0.5 = 19.5. A normal faces back along the ray, so the floor
    // hit from below gives -y. The rays at x 3, z 3 land on the diagonal shared by the floor's two
    // triangles, where a gap between them would show.
    const RayCase cases[] = {
        {"straight down onto the ground",
         {3, 4, 3},
         {0, -1, 0},
         5,
         LayerMask::GetMask({"Ground"}),
         QueryTriggerInteraction::UseGlobal,
         "floor",
         4,
         {0, 1, 0}},
        {"too short to reach the ground",
         {3, 6, 3},
         {0, -1, 0},
         5,
         all,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0,
         {}},
        {"skips the trigger, stops at the wall",
         {0, 1, 0},
         {0, 0, 1},
         100,
         all,
         QueryTriggerInteraction::UseGlobal,
         "wall",
         9.5f,
         {0, 0, -1}},
        {"meets the trigger when asked",
         {0, 1, 0},
         {0, 0, 1},
         100,
         all,
         QueryTriggerInteraction::Collide,
         "zone",
         4,
         {0, 0, -1}},
        {"mask sees through the wall",
         {0, 1, 0},
         {0, 0, 1},
         100,
         players,
         QueryTriggerInteraction::UseGlobal,
         "body",
         19.5f,
         {0, 0, -1}},
        {"no limit",
         {0, 1, 0},
         {0, 0, 4},
         inf,
         players,
         QueryTriggerInteraction::UseGlobal,
         "body",
         19.5f,
         {0, 0, -1}},
        {"a limit just short",
         {0, 1, 0},
         {0, 0, 1},
         19.4f,
         players,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0,
         {}},
        {"upward from below the ground",
         {3, -1, 3},
         {0, 1, 0},
         5,
         all,
         QueryTriggerInteraction::UseGlobal,
         "floor",
         1,
         {0, -1, 0}},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, 100, all, QueryTriggerInteraction::Collide, nullptr, 0, {}},
        {"zero distance", {0, 1, 9}, {0, 0, 1}, 0, all, QueryTriggerInteraction::Collide, nullptr, 0, {}},
        {"from inside a solid volume",
         {0, 1, 20},
         {0, 0, 1},
         100,
         players,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // A wrong answer ends the whole test here, because after a miss hit.collider could not be
        // relied on below.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Distance is in world units, whatever the length of the direction. For {0, 0, 4} the
        // point must be at z 19.5; without normalizing, the sum would give 78.
        glm::vec3 dir = glm::normalize(c.direction);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * c.distance)), 0, 1e-3f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-3f);
    }
}

TEST_F(RaycastTest, RaycastAllGivesEveryColliderOnceNearestFirst) {
    Ray ray({0, 1, 0}, {0, 0, 1});
    // Without a trigger argument the zone is left out, though it is the nearest collider on the
    // ray.
    EXPECT_THAT(Names(Physics::RaycastAll(ray, 100)), ElementsAre("wall", "body"));
    EXPECT_THAT(
        Names(Physics::RaycastAll(ray, 100, LayerMask::Everything(), QueryTriggerInteraction::Collide)),
        ElementsAre("zone", "wall", "body"));
    // The limit of 15 falls between the wall at 9.5 and the capsule at 19.5; the limit of 3 below
    // ends before either.
    EXPECT_THAT(Names(Physics::RaycastAll(ray, 15)), ElementsAre("wall"));
    EXPECT_THAT(Physics::RaycastAll(ray, 3), IsEmpty());

    // A closed mesh box is met where the ray enters it, once.
    auto* shell = Object("shell", {0, 0, 40})->AddComponent<MeshCollider>();
    // The indices make the faces at local z -1 and 1, which the ray crosses at z 39 and 41. It
    // also passes through the diagonal shared by the two triangles of each face, so several
    // triangles are touched but one hit must come back.
    shell->SetMesh(
        {{-1, 0, -1}, {1, 0, -1}, {1, 2, -1}, {-1, 2, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 2, 1}, {-1, 2, 1}},
        {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    auto hits = Physics::RaycastAll(ray, 100);
    // Asserted rather than expected, since the next line reads the third element.
    ASSERT_THAT(Names(hits), ElementsAre("wall", "body", "shell"));
    EXPECT_NEAR(hits[2].distance, 39, 1e-3f);
}

TEST_F(RaycastTest, RaysSeeMovedAndScaledColliders) {
    RaycastHit hit;
    // The trigger zone is on this layer too, with its front at 4. The distances below, and the
    // final miss, hold only because the default query passes over it.
    const LayerMask monsters = LayerMask::GetMask({"Monster"});
    wall->transform()->SetPosition({0, 1, 6});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, monsters));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // A negative scale must act by its size: depth 1 times 3 gives a half depth of 1.5, so the
    // front face is at 6 - 1.5 = 4.5.
    wall->transform()->SetLocalScale({1, 1, -3});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, monsters));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, monsters));
}

}  // namespace
