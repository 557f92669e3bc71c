/*
 * Pins down the helpers in Utils with tables of inputs and expected results: time text, the cone
 * test, flat distances, rarity values, chance rolls, the ground lookup and the closest point on a
 * body. Pure functions run as plain tests, while those that need colliders or the random generator
 * use the engine fixture. Where colliders are involved, a frame runs after they are placed and
 * before they are queried.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"
#include "support/EngineFixture.h"

namespace {

TEST(UtilsTimeFormat, PicksTheLargestUnitAndPadsOnlyMinutesAndSeconds) {
    struct Case {
        int d, h, m, s;
        const char* text;
    };
    // Days win over hours and hours over minutes, and two units are shown: 2 h 0 m 30 s drops its
    // seconds and gives "2h 0m". Zero padding appears only in the minutes and seconds form.
    for (Case c : {Case{0, 0, 5, 9, "05m 09s"}, Case{1, 0, 0, 0, "1d 0h"}, Case{0, 2, 0, 30, "2h 0m"},
                   Case{2, 5, 0, 0, "2d 5h"}, Case{0, 0, 0, 0, "00m 00s"}, Case{0, 0, 59, 59, "59m 59s"}})
        EXPECT_EQ(Utils::TimeFormat(c.d, c.h, c.m, c.s), c.text) << c.text;
}

TEST(UtilsTimeFormat, SecondsAreTruncatedAndPaddedToTwoDigits) {
    struct Case {
        double t;
        const char* text;
    };
    // 59.99 must stay "59", where rounding would give "60". Two digits are a minimum width, so 123
    // keeps all three.
    for (Case c : {Case{59.99, "59"}, Case{5, "05"}, Case{123, "123"}, Case{0.5, "00"}})
        EXPECT_EQ(Utils::TimeFormat(c.t), c.text) << c.t;
}

TEST(UtilsCone, EdgeIsOutsideHeightIsIgnoredAndTheWholeCircleTakesEveryPoint) {
    const glm::vec3 origin(0), ahead(0, 0, 1);
    struct Case {
        glm::vec3 forward, point;
        float angle;
        bool inside;
    };
    // The angle is the full width of the cone, so a point must lie strictly within half of it on
    // the flat plane. At 90 the limit is 45 degrees: {0.9, 5, 1} lies about 42 degrees off and
    // passes, {1, 0, 1} does not. At 359 the limit is 179.5, and {0.1, 0, -1} at about 174.3 still
    // counts. 360 needs a rule of its own, since 180 is not below 180.
    const Case cases[] = {
        {ahead, {1, 0, 1}, 90, false},      // exactly 45 degrees
        {ahead, {0.9f, 5, 1}, 90, true},    // height ignored
        {ahead, {0.1f, 0, -1}, 359, true},  // behind, but a wide cone
        {ahead, {0.01f, 0, -1}, 360, true},
        {ahead, {0, 0, -1}, 360, true},      // the whole circle, straight behind too
        {ahead, {0, 0, -1}, 359.9f, false},  // short of it, 180 degrees is not below 179.95
        {ahead, {0, 0, -1}, 180, false},
        {ahead, {0, 7, 0}, 10, true},  // straight above: only the angle counts
        {ahead, {0, 7, 0}, 0, false},
        {glm::vec3(0), {3, 0, 3}, 1, true},  // no forward
        {{0, 5, 1}, {0, 0, 2}, 90, false},   // forward's height only lengthens it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::CheckInCone(origin, c.forward, c.point, c.angle), c.inside)
            << c.point.x << "," << c.point.y << "," << c.point.z << " angle " << c.angle;
}

TEST(UtilsGeometry, DistancesOnThePlaneAndAlongAPath) {
    // 3 and 4 on the plane give 5; the height of 100 plays no part.
    EXPECT_FLOAT_EQ(Utils::DistanceFromTo({0, 0, 0}, {3, 100, 4}), 5);
    EXPECT_EQ(Utils::Direction2D({1, 2, 3}, {4, 9, 5}), glm::vec3(3, 0, 2));
    EXPECT_EQ(Utils::CalculatePathDistance({}), 0);
    EXPECT_EQ(Utils::CalculatePathDistance({{1, 1, 1}}), 0);
    // The legs are 5 and 6 long. Height counts along a path, unlike in DistanceFromTo: without it
    // the first leg would be 4.
    EXPECT_FLOAT_EQ(Utils::CalculatePathDistance({{0, 0, 0}, {0, 3, 4}, {0, 3, 10}}), 11);
}

TEST(UtilsRarity, FragmentAmountsAndColours) {
    struct Case {
        int rarity, amount;
        const char* colour;
    };
    // Amounts grow fivefold, from 1 at rarity 0 to 125 at rarity 3. The value 9, outside that run,
    // gets amount 1 and a colour of its own.
    for (Case c : {Case{0, 1, "#EAEAEA"}, Case{1, 5, "#00FCFF"}, Case{2, 25, "#E871FF"},
                   Case{3, 125, "#FF9300"}, Case{9, 1, "#A6E900"}}) {
        auto r = static_cast<ItemRarity>(c.rarity);
        EXPECT_EQ(Utils::GetFlagRequireAmountByRarity(r), c.amount) << c.rarity;
        EXPECT_EQ(Utils::GetItemRarityHexColor(r), c.colour) << c.rarity;
    }
}

class UtilsProbability : public EngineTest {};

TEST_F(UtilsProbability, ComesTrueAsOftenAsAskedAndNeverAtZeroAlwaysAboveOne) {
    // A fixed seed repeats the same rolls on each run, so the tolerance check below cannot fail by
    // chance now and then.
    eng::Random::InitState(7);
    constexpr int kRolls = 20000;
    for (float p : {-1.0f, 0.0f, 0.1f, 0.5f, 0.9f, 1.0001f}) {
        int hits = 0;
        for (int i = 0; i < kRolls; ++i) hits += Utils::GetResultFromProbility(p) ? 1 : 0;
        const double share = static_cast<double>(hits) / kRolls;
        if (p <= 0)
            EXPECT_EQ(hits, 0) << p;
        else if (p > 1)
            EXPECT_EQ(hits, kRolls) << p;
        else  // about five standard deviations at 20000 rolls
            EXPECT_NEAR(share, p, 0.02) << p;
    }
}

class UtilsGround : public EngineTest {
public:
    void Slab(const glm::vec3& top, const std::string& layer) {
        eng::GameObject* go = eng::GameObject::Create("slab");
        // The box is 1 high and placed by its centre, half a unit below the wanted surface: a top
        // at -6 puts the centre at -6.5.
        go->transform()->SetPosition(top - glm::vec3(0, 0.5f, 0));
        go->SetLayer(eng::LayerMask::NameToLayer(layer));
        go->AddComponent<eng::BoxCollider>()->SetSize({10, 1, 10});
    }
};

TEST_F(UtilsGround, GroundPointIsRaisedOverGroundAndTheOriginOverAHole) {
    Slab({0, 0, 0}, "Ground");
    Slab({30, 0, 0}, "Default");  // not ground
    Slab({60, -6, 0}, "Ground");  // deeper than the ray reaches
    Frame();
    struct Case {
        glm::vec3 from, expected;
    };
    // A hit comes back 0.1 above the surface with x and z kept; a miss gives the world origin, not
    // the starting point. From y 5 the ground at 0 is still reached, but from y 0 the slab at -6
    // is not. A start at y -1, already below the surface, is a miss too.
    for (Case c : {Case{{1, 3, 2}, {1, 0.1f, 2}}, Case{{1, 5, 2}, {1, 0.1f, 2}}, Case{{30, 2, 0}, {0, 0, 0}},
                   Case{{60, 0, 0}, {0, 0, 0}}, Case{{1, -1, 2}, {0, 0, 0}}}) {
        glm::vec3 p = Utils::GetGroundPoint(c.from);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.from.x << "," << c.from.y;
    }
}

class UtilsClosestPoint : public EngineTest {};

TEST_F(UtilsClosestPoint, PulledInOutsidePushedOutBetweenHalfAndFullRadiusCentreWithin) {
    // A capsule of radius 1 makes a body of radius 1 at the origin.
    eng::GameObject* go = eng::GameObject::Create("fighter");
    Entity* entity = go->AddComponent<Entity>();
    entity->col = go->AddComponent<eng::CapsuleCollider>();
    entity->col->SetRadius(1);
    entity->col->SetHeight(2);
    Frame();
    // The expected points below hold only for a radius of exactly 1, so a body of another size
    // stops the test here.
    ASSERT_FLOAT_EQ(Utils::BoundsRadius(entity->col->bounds()), 1);
    struct Case {
        glm::vec3 point, expected;
    };
    // With radius 1, a point at 10 is pulled in to 1, one at 0.7 is pushed out to 1, and one at
    // 0.3, under half the radius, goes to the centre. The centre itself has no direction to push
    // along and must come back unchanged.
    for (Case c : {Case{{10, 0, 0}, {1, 0, 0}}, Case{{0.7f, 0, 0}, {1, 0, 0}}, Case{{0.3f, 0, 0}, {0, 0, 0}},
                   Case{{0, 0, -4}, {0, 0, -1}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        glm::vec3 p = Utils::ClosestPoint(*entity, c.point);
        EXPECT_NEAR(glm::length(p - c.expected), 0, 1e-5f) << c.point.x << "," << c.point.z;
    }
}

TEST(UtilsBounds, RadiusIsTheMeanOfTheFlatExtents) {
    // The flat extents 1 and 3 average 2; the vertical 9 is left out.
    EXPECT_FLOAT_EQ(Utils::BoundsRadius(eng::Bounds{{5, 5, 5}, {1, 9, 3}}), 2);
}

}  // namespace
