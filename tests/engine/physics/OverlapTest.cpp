/*
 * Checks which colliders the overlap queries report and in what order, and how colliders describe
 * their own shape through closest points, bounds, scale and scene data. The OverlapTest fixture
 * sets shapes round the origin at known distances; tests on the plain physics fixture create just
 * what they need. Queries see the colliders' current state, so tests change a transform, radius,
 * layer or enabled flag and query again with no step between. Found objects are compared by name
 * in sequence, which pins down nearest-first order as well as membership.
 */
#include <gmock/gmock.h>

#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class OverlapTest : public PhysicsTest {
public:
    // The crate, the zone and the floor are equally far from the origin, and ties go by creation
    // order, so the order of these lines is part of the expected results.
    void SetUp() override {
        PhysicsTest::SetUp();
        Sphere("ball", {0, 0, 0}, 1);                                  // surface 1 from the origin
        Box("crate", {3, 0, 0}, {2, 2, 2}, "Monster");                 // nearest face 2 from the origin
        Capsule("body", {0, 0, 4}, 0.5f, 2, "Monster");                // side 3.5 from the origin
        Sphere("zone", {0, 0, -3}, 1, "Monster")->SetIsTrigger(true);  // surface 2 from the origin
        Ground("floor", {0, -2, 0}, 10);                               // 2 below the origin
    }
};

struct SphereCase {
    const char* what;
    glm::vec3 center;
    float radius;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    // Names in the exact order the query must return them.
    std::vector<std::string> expected;
};

TEST_F(OverlapTest, SphereOverlapsFollowMaskTriggersAndDistanceOrder) {
    const LayerMask monsters = LayerMask::GetMask({"Monster"});
    // The ball ends at z 1: radius 1 around z 2 just reaches it, around z 2.01 it falls short by
    // 0.01. The floor is 0.5 below its query centre, within 0.6. Zero and negative radii find
    // nothing, although their centre is inside the crate. UseGlobal leaves the trigger "zone" out,
    // so the project setting is off in these cases.
    const SphereCase cases[] = {
        {"everything, nearest first, equal distances in creation order",
         {0, 0, 0},
         5,
         LayerMask::Everything(),
         QueryTriggerInteraction::UseGlobal,
         {"ball", "crate", "floor", "body"}},
        {"masked to one layer",
         {0, 0, 0},
         5,
         monsters,
         QueryTriggerInteraction::UseGlobal,
         {"crate", "body"}},
        {"triggers when the call asks",
         {0, 0, 0},
         5,
         monsters,
         QueryTriggerInteraction::Collide,
         {"crate", "zone", "body"}},
        {"a centre inside a volume counts it at distance zero",
         {3, 0, 0},
         0.5f,
         LayerMask::Everything(),
         QueryTriggerInteraction::UseGlobal,
         {"crate"}},
        {"touching counts",
         {0, 0, 2},
         1,
         LayerMask::GetMask({"Default"}),
         QueryTriggerInteraction::UseGlobal,
         {"ball"}},
        {"a gap does not",
         {0, 0, 2.01f},
         1,
         LayerMask::GetMask({"Default"}),
         QueryTriggerInteraction::UseGlobal,
         {}},
        {"the ground mesh from above",
         {5, -1.5f, 5},
         0.6f,
         LayerMask::Everything(),
         QueryTriggerInteraction::UseGlobal,
         {"floor"}},
        {"no mask finds nothing", {0, 0, 0}, 5, LayerMask::Nothing(), QueryTriggerInteraction::Collide, {}},
        {"zero radius finds nothing",
         {3, 0, 0},
         0,
         LayerMask::Everything(),
         QueryTriggerInteraction::Collide,
         {}},
        {"negative radius finds nothing",
         {3, 0, 0},
         -1,
         LayerMask::Everything(),
         QueryTriggerInteraction::Collide,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(Names(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)),
                    ElementsAreArray(c.expected));
    }
}

TEST_F(OverlapTest, ProjectSettingDecidesTriggersUnlessTheCallDoes) {
    const LayerMask monsters = LayerMask::GetMask({"Monster"});
    Physics::SetQueriesHitTriggers(true);
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, -3}, 0.5f, monsters)), ElementsAre("zone"));
    // The argument wins over the project setting, which is on at this point.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, -3}, 0.5f, monsters, QueryTriggerInteraction::Ignore),
                IsEmpty());
    Physics::SetQueriesHitTriggers(false);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, -3}, 0.5f, monsters), IsEmpty());
}

// The box is given by half sizes and a turn about the vertical axis, so a half of 4 reaches 4 to
// either side of the centre.
struct BoxCase {
    const char* what;
    glm::vec3 center;
    glm::vec3 half;
    float yawDegrees;
    std::vector<std::string> expected;
};

TEST_F(OverlapTest, BoxOverlapsTurnWithTheirRotation) {
    const LayerMask monsters = LayerMask::GetMask({"Monster"});
    // Turned by 90 degrees, the long half of 4 passes the crate's face at x 2, while 0.5 across
    // stays short of the capsule at 3.5. At 45 degrees halves of 1.5 and 0.5 reach (1.5 + 0.5) *
    // 0.707, about 1.41, along either axis, short of both. The flat box has a zero half size and
    // finds nothing, even though it lies inside the crate. The trigger "zone" is left out though
    // the box along z reaches it.
    const BoxCase cases[] = {
        // A long thin box along z reaches the capsule at z 4 but not the crate at x 3.
        {"along z", {0, 0, 0}, {0.5f, 1, 4}, 0, {"body"}},
        {"turned onto x", {0, 0, 0}, {0.5f, 1, 4}, 90, {"crate"}},
        {"turned halfway misses both", {0, 0, 0}, {0.5f, 1, 1.5f}, 45, {}},
        {"big box, nearest first", {0, 0, 0}, {5, 5, 5}, 0, {"crate", "body"}},
        {"a flat box finds nothing", {3, 0, 0}, {1, 0, 1}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        glm::quat rot = QuatFromEuler({0, c.yawDegrees, 0});
        EXPECT_THAT(Names(Physics::OverlapBox(c.center, c.half, rot, monsters)),
                    ElementsAreArray(c.expected));
    }
}

TEST_F(OverlapTest, BoxOverlapNeedsRealContactNotJustBoundsOverlap) {
    // The capsule's bounds reach into the box's corner, the capsule itself does not.
    Capsule("round", {10, 0, 10}, 1, 2, "Player");
    const LayerMask players = LayerMask::GetMask({"Player"});
    // The box's nearest corner is 0.9 from the capsule's axis in x and z, so 1.27 away and beyond
    // the radius of 1, though the capsule's bounds extend to 11. With the centre at 10.8 the
    // corner offset is 0.6, or 0.85 away, and they touch.
    EXPECT_THAT(Physics::OverlapBox({11.1f, 0, 11.1f}, {0.2f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0), players),
                IsEmpty());
    EXPECT_THAT(
        Names(Physics::OverlapBox({10.8f, 0, 10.8f}, {0.2f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0), players)),
        ElementsAre("round"));
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformAtOnce) {
    auto* ball = Sphere("ball", {0, 0, 0}, 1);
    EXPECT_THAT(Names(Physics::OverlapSphere({10, 0, 0}, 1)), IsEmpty());
    ball->transform()->SetPosition({10, 0, 0});
    EXPECT_THAT(Names(Physics::OverlapSphere({10, 0, 0}, 1)), ElementsAre("ball"));
    // A parent's move carries its children's colliders.
    GameObject* parent = Object("parent", {0, 0, 0});
    // The ball keeps its place in the world at x 10 when it gets a parent at the origin, so moving
    // the parent by 20 along z takes it to (10, 0, 20).
    ball->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({0, 0, 20});
    EXPECT_THAT(Names(Physics::OverlapSphere({10, 0, 20}, 1)), ElementsAre("ball"));
}

TEST_F(PhysicsTest, ScaleReshapesVolumesEvenWhenNegative) {
    // A box on a child stretched along x, as a punch reaching out, then mirrored.
    GameObject* owner = Object("owner", {0, 0, 0});
    auto* fist = Box("fist", {0, 0, 0}, {1, 1, 1});
    fist->transform()->SetParent(owner->transform(), false);
    fist->SetCenter({0.5f, 0, 0});
    // The box covers 0 to 1 on its own x axis, so a scale of 4 stretches it to 0 to 4: 3.9 is
    // inside and -1 is not.
    fist->transform()->SetLocalScale({4, 1, 1});
    EXPECT_THAT(Names(Physics::OverlapSphere({3.9f, 0, 0}, 0.05f)), ElementsAre("fist"));
    EXPECT_THAT(Physics::OverlapSphere({-1, 0, 0}, 0.05f), IsEmpty());
    // A negative scale mirrors the box about the object's origin to -2 to 0. Its bounds must still
    // report a positive size.
    fist->transform()->SetLocalScale({-2, 1, 1});
    EXPECT_THAT(Physics::OverlapSphere({3.9f, 0, 0}, 0.05f), IsEmpty());
    EXPECT_THAT(Names(Physics::OverlapSphere({-1.9f, 0, 0}, 0.05f)), ElementsAre("fist"));
    EXPECT_FLOAT_EQ(fist->bounds().center.x, -1);
    EXPECT_FLOAT_EQ(fist->bounds().size().x, 2);

    // A sphere takes its largest scale; a capsule its axis scale for length, the others for radius.
    auto* ball = Sphere("ball", {0, 10, 0}, 1);
    // Signs are ignored when the largest scale is picked, so -3 makes a radius of 3.
    ball->transform()->SetLocalScale({1, -3, 2});
    EXPECT_FLOAT_EQ(ball->bounds().extents.x, 3);
    auto* body = Capsule("body", {0, 20, 0}, 0.5f, 2);
    // The radius takes the larger of the x and z scales, 0.5 * 2 = 1. The height of 2 times 3 is
    // 6, so half of it is 3.
    body->transform()->SetLocalScale({2, 3, 1});
    EXPECT_FLOAT_EQ(body->bounds().extents.x, 1);
    EXPECT_FLOAT_EQ(body->bounds().extents.y, 3);
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreNotFound) {
    auto* ball = Sphere("ball", {0, 0, 0}, 1);
    ball->SetEnabled(false);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1), IsEmpty());
    ball->SetEnabled(true);
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 1)), ElementsAre("ball"));
    ball->gameObject()->SetActive(false);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1), IsEmpty());
    // Made active again first, so that the last empty result can come just from the destruction.
    ball->gameObject()->SetActive(true);
    DestroyImmediate(ball->gameObject());
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1), IsEmpty());
}

TEST_F(PhysicsTest, LayerIsReadFromTheObjectWhenAsked) {
    auto* ball = Sphere("ball", {0, 0, 0}, 1);
    const LayerMask players = LayerMask::GetMask({"Player"});
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1, players), IsEmpty());
    // The collider itself is not touched; the next query must pick up the object's new layer.
    ball->gameObject()->SetLayer(LayerMask::NameToLayer("Player"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 1, players)), ElementsAre("ball"));
}

TEST_F(PhysicsTest, RadiusAndCentreChangesApplyToTheNextQuery) {
    auto* zone = Sphere("zone", {0, 0, 0}, 1);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 4}, 1), IsEmpty());
    // Before this, a gap of 2 lies between the spheres: 4 less the two radii of 1. A radius of 3
    // closes it exactly, and touching counts.
    zone->SetRadius(3);
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 4}, 1)), ElementsAre("zone"));
    zone->SetRadius(1);
    // Back at radius 1, the moved centre puts the surface at z 4, where the query is centred.
    zone->SetCenter({0, 0, 3});
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 4}, 0.5f)), ElementsAre("zone"));
}

struct ClosestCase {
    const char* what;
    glm::vec3 point;
    glm::vec3 expected;
};

// A point outside goes to the nearest place on the shape, while a point inside comes back
// unchanged.
TEST_F(PhysicsTest, ClosestPointsLieOnTheSurfaceOrAreThePointItself) {
    auto* body = Capsule("body", {0, 0, 0}, 0.5f, 3);  // segment from y -1 to 1
    auto* crate = Box("crate", {10, 0, 0}, {2, 2, 2});
    crate->transform()->SetRotation(QuatFromEuler({0, 45, 0}));
    auto* ball = Sphere("ball", {0, 0, 10}, 2);
    auto* floor = Ground("floor", {0, -5, 0}, 3);
    // Half the diagonal of the crate's 2 by 2 base. Turned by 45 degrees, it points a corner along
    // x that far from its centre.
    const float diag = std::sqrt(2.0f);
    // Pairs the collider to ask with its case, as the shapes are created in the test and have no
    // place in ClosestCase.
    struct {
        Collider* collider;
        ClosestCase c;
    } cases[] = {
        {body, {"capsule side", {3, 0, 0}, {0.5f, 0, 0}}},
        {body, {"capsule cap", {0, 5, 0}, {0, 1.5f, 0}}},
        {body, {"inside the capsule", {0.1f, 0.2f, 0}, {0.1f, 0.2f, 0}}},
        {crate, {"turned box corner", {10 + 5, 0, 0}, {10 + diag, 0, 0}}},
        {ball, {"sphere", {0, 0, 20}, {0, 0, 12}}},
        {floor, {"mesh below", {1, 0, 1}, {1, -5, 1}}},
        {floor, {"mesh edge", {10, -5, 0}, {3, -5, 0}}},
    };
    for (const auto& [collider, c] : cases) {
        SCOPED_TRACE(c.what);
        glm::vec3 p = collider->ClosestPoint(c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST_F(PhysicsTest, BoundsGiveCentreExtentsSizeAndClosestPoint) {
    auto* body = Capsule("body", {1, 2, 3}, 0.5f, 2);
    body->SetCenter({0, 1, 0});
    Bounds b = body->bounds();
    // The collider's centre is an offset from the object: (1, 2, 3) plus (0, 1, 0).
    EXPECT_EQ(b.center, glm::vec3(1, 3, 3));
    // The height includes the round caps, so a height of 2 gives a half of 1 and the radius adds
    // nothing.
    EXPECT_EQ(b.extents, glm::vec3(0.5f, 1, 0.5f));
    EXPECT_EQ(b.size(), glm::vec3(1, 2, 1));
    // The point is clamped axis by axis: x 10 comes down to 1 + 0.5, y 0 goes up to 3 - 1, and z
    // is already within.
    EXPECT_EQ(b.ClosestPoint({10, 0, 3}), glm::vec3(1.5f, 2, 3));
    EXPECT_EQ(b.ClosestPoint({1, 3, 3}), glm::vec3(1, 3, 3));
    // A capsule lying along x.
    body->SetDirection(0);
    EXPECT_EQ(body->bounds().extents, glm::vec3(1, 0.5f, 0.5f));
}

TEST_F(PhysicsTest, CollidersComeFromSceneData) {
    // The rock lies within reach of the query below but is disabled, so it must be missing from
    // the result. The npc has no position and lands at the origin.
    WriteAsset("scenes/Yard.json", R"({"objects": [
        {"name": "gate", "layer": 5, "position": [2, 0, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 4, 1], "isTrigger": true, "center": [0, 2, 0]}}]},
        {"name": "rock", "position": [-3, 0, 0], "components": [
            {"type": "SphereCollider", "enabled": false, "fields": {"radius": 2}}]},
        {"name": "npc", "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 1, "direction": 2}}]}
    ]})");
    SceneManager::LoadScene("Yard");
    auto everything =
        Physics::OverlapSphere({0, 0, 0}, 10, LayerMask::Everything(), QueryTriggerInteraction::Collide);
    // The npc surrounds the query centre, at distance zero, and the gate starts at x 1, so it
    // comes second. It appears at all because the call asks for triggers.
    EXPECT_THAT(Names(everything), ElementsAre("npc", "gate"));
    // Fatal, because the lines after it index into the result.
    ASSERT_EQ(everything.size(), 2u);
    Collider* g = everything[1];
    EXPECT_TRUE(g->isTrigger());
    EXPECT_EQ(g->bounds().center, glm::vec3(2, 2, 0));
    // Direction 2 lays the capsule along z: half its height of 1 there, its radius on the other
    // two axes.
    EXPECT_EQ(everything[0]->bounds().extents, glm::vec3(0.25f, 0.25f, 0.5f));
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("TargetSelector")), "TargetSelector");
    // An unknown name gives -1, which cannot be mistaken for layer 0.
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // GetMask skips an unknown name and keeps the others; it must not turn into layer 0 either.
    LayerMask m = LayerMask::GetMask({"Ground", "Monster", "Nowhere"});
    EXPECT_TRUE(m.Contains(LayerMask::NameToLayer("Ground")));
    EXPECT_TRUE(m.Contains(LayerMask::NameToLayer("Monster")));
    EXPECT_FALSE(m.Contains(0));
    // Layers run from 0 to 31, one per bit, so 32 is outside even the full mask.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));

    // Scene data writes masks as numbers, a name, or names.
    SerialContext ctx;
    LayerMask read;
    // As a 32-bit number, -1 has its bits all set, hence the full mask.
    EXPECT_TRUE(JsonCodec<LayerMask>::Read(Json(-1), read, ctx));
    EXPECT_EQ(read, LayerMask::Everything());
    EXPECT_TRUE(JsonCodec<LayerMask>::Read(Json("Ground"), read, ctx));
    EXPECT_EQ(read, LayerMask::GetMask({"Ground"}));
    EXPECT_TRUE(JsonCodec<LayerMask>::Read(Json::parse(R"(["Player", "Interact"])"), read, ctx));
    EXPECT_EQ(read, LayerMask::GetMask({"Player", "Interact"}));
    // Reading is stricter than GetMask: one unknown name fails the whole read, and the target
    // keeps the value it had from the read before.
    EXPECT_FALSE(JsonCodec<LayerMask>::Read(Json::parse(R"(["Player", "Nowhere"])"), read, ctx));
    EXPECT_EQ(read, LayerMask::GetMask({"Player", "Interact"}));
}

}  // namespace
