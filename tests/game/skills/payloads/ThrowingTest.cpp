// Thrown bombs: the way points of a throw, the bomb that homes on its
// walking target and hurts it alone, the bomb that flies its curve and blasts
// where it lands (ahead of the caster without a target), and where the two
// bomb skills throw from.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/skills/fruits/BombAutoAttack.h"
#include "game/skills/fruits/TargetedBombSkill.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

// The bomb tests set the caster's target and call StartReleaseDamage directly, without a cast
// start, then follow the one bomb that comes out. A hidden bullet marks a bomb that has gone off
// or had nothing to fly to; the bomb object itself stays out a while longer, so its return to the
// pool is checked separately.
class ThrowingTest : public PayloadTest {
public:
    template <class S>
    S* GiveBomb(const Parts& p, eng::GameObject* tpl, float speed, bool aoe = true) {
        // Range 10 and damage 2 are the same for every bomb. The blast reaches 2 units and hits
        // everyone unless a test says otherwise, which makes a bomb that hurts a single fighter a
        // stricter check.
        auto* skill = Give<S>(p, 10, 2);
        skill->throwingSkillTemplate = tpl;
        skill->speed = speed;
        skill->isAoe = aoe;
        skill->curveAngle = 30;
        skill->explodeRange = 2;
        skill->explodeDuration = 1;
        return skill;
    }
};

// The first leg is 0.4 of the length, turned by the angle, and the second adds a third of the
// length along the straight line. For length 10 at 30 degrees that is 4 x sin 30 = 2 up and 4 x
// cos 30 = 3.464 ahead, then 3.464 + 3.333 = 6.797. A negative angle dips by the same amount.
TEST_F(ThrowingTest, WayPointsLiftTheFirstLegByTheAngle) {
    struct Case {
        float angle;
        glm::vec3 p1, p2;
    };
    const Case cases[] = {
        {30, {0, 2, 3.464f}, {0, 2, 6.797f}},
        {0, {0, 0, 4}, {0, 0, 7.333f}},
        {-30, {0, -2, 3.464f}, {0, -2, 6.797f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const auto points = Throwing::FindWayPoint({0, 0, 0}, {0, 0, 10}, c.angle);
        EXPECT_LT(glm::distance(points[0], glm::vec3(0)), 1e-5f);
        EXPECT_LT(glm::distance(points[1], c.p1), 1e-3f);
        EXPECT_LT(glm::distance(points[2], c.p2), 1e-3f);
        EXPECT_LT(glm::distance(points[3], glm::vec3(0, 0, 10)), 1e-5f);
    }
    // Straight up there is no side to tilt toward: the points stay on the line.
    const auto up = Throwing::FindWayPoint({0, 0, 0}, {0, 10, 0}, 30);
    EXPECT_LT(glm::distance(up[1], glm::vec3(0, 4, 0)), 1e-4f);
}

// The orc stands well inside the blast range of 2 and the skill is set to hit everyone, yet only
// the target may be hurt.
TEST_F(ThrowingTest, ABombThrownAtAnEntityReachesItsWalkingTargetOnTimeAndHurtsItAlone) {
    eng::GameObject* tpl = BombTemplate<ThrowingToEntity>("Bomb");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveBomb<BombAutoAttack>(hero.parts, tpl, 10);
    Parts goblin = MakeMonster("Goblin", {0, 0, 5});
    MakeMonster("Orc", {0.6f, 0, 5});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    const double thrown = eng::Time::time();
    skill->StartReleaseDamage();
    auto* bomb = OutOne<ThrowingToEntity>(tpl);
    ASSERT_NE(bomb, nullptr);
    EXPECT_LT(glm::distance(bomb->transform()->position(), hero.leftHand->position()), 1e-4f);
    float highest = bomb->transform()->position().y;
    // The goblin walks sideways; the bomb follows it.
    while (hero.combat->hits.empty() && eng::Time::time() - thrown < 2) {
        goblin.entity->transform()->SetPosition(goblin.entity->position() + glm::vec3(2 * kFrame, 0, 0));
        Frame();
        highest = std::max(highest, bomb->transform()->position().y);
    }
    ASSERT_EQ(Victims(hero), std::vector<std::string>{"Goblin"});
    // The throw's length from the caster to the target's body (5.1) at 10 a second.
    EXPECT_NEAR(hero.combat->hits.front().at - thrown, std::sqrt(26.0) / 10, 0.03);
    // The flight time is fixed by the length at the throw, but the end point is where the goblin
    // is now.
    EXPECT_LT(glm::distance(bomb->transform()->position(), goblin.entity->center()), 0.05f);
    EXPECT_GT(highest, 1.9f) << "it flies an arc a unit above the line";
    Frames(80);
    EXPECT_EQ(Victims(hero), std::vector<std::string>{"Goblin"});
    EXPECT_EQ(Out(tpl), 0);
}

TEST_F(ThrowingTest, ABombThrownAtAnEntityWithoutOneIsRemovedAndHitsNothing) {
    eng::GameObject* tpl = BombTemplate<ThrowingToEntity>("Bomb");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveBomb<BombAutoAttack>(hero.parts, tpl, 10);
    MakeMonster("Goblin", {0, 0, 1});
    Frame();
    skill->StartReleaseDamage();
    auto* bomb = OutOne<ThrowingToEntity>(tpl);
    ASSERT_NE(bomb, nullptr);
    // With nobody to fly to, the bullet is hidden at the throw itself, while the object goes back
    // only later, within 1.1 seconds.
    EXPECT_FALSE(bomb->bullet->gameObject()->activeSelf());
    rt->RunFor(1.1, kFrame);
    EXPECT_EQ(Out(tpl), 0);
    EXPECT_TRUE(hero.combat->hits.empty());
}

TEST_F(ThrowingTest, ABombThrownAtAPointBlastsWhereTheTargetStoodOrItsRangeAheadWithoutOne) {
    struct Case {
        const char* name;
        bool target;
        bool aoe;
        glm::vec3 lands;
        std::vector<std::string> victims;
    };
    // A target at z 8 is hit at its body's centre, a unit up, and Near is then over 5 units away.
    // Without a target the bomb lands explodeRange, 2 units, ahead of the caster and not its cast
    // range of 10; Near is about 0.7 from there.
    const Case cases[] = {
        {"at the target, everyone", true, true, {0, 1, 8}, {"Goblin", "Orc"}},
        {"at the target, the first", true, false, {0, 1, 8}, {"Goblin"}},
        {"without a target", false, true, {0, 0, 2}, {"Near"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* tpl = BombTemplate<ThrowingToPos>("BigBomb");
        Caster hero = MakeCaster<Player>("Hero");
        auto* skill = GiveBomb<TargetedBombSkill>(hero.parts, tpl, 8, c.aoe);
        Parts goblin = MakeMonster("Goblin", {0, 0, 8});
        Parts orc = MakeMonster("Orc", {1.3f, 0, 8});
        Parts near = MakeMonster("Near", {0.5f, 0, 2.5f});
        Frame();
        if (c.target) hero.parts.entity->SetTarget(goblin.entity);
        const double thrown = eng::Time::time();
        skill->StartReleaseDamage();
        auto* bomb = OutOne<ThrowingToPos>(tpl);
        ASSERT_NE(bomb, nullptr);
        EXPECT_LT(glm::distance(bomb->transform()->position(), hero.hat->position() + glm::vec3(0, 0.5f, 0)),
                  1e-4f);
        RunUntil([&] { return !bomb->bullet->gameObject()->activeSelf(); }, 3);
        // The length runs from the caster's place at the origin, not from above the hat where the
        // bomb starts: sqrt(65) / 8 is about 1.01 seconds with a target, and 2 / 8 = 0.25 without.
        const float length = c.target ? glm::length(c.lands) : 2;
        EXPECT_NEAR(eng::Time::time() - thrown, length / 8, 0.03);
        EXPECT_LT(glm::distance(bomb->transform()->position(), c.lands), 1e-3f);
        EXPECT_EQ(Victims(hero), c.victims);
        Frames(70);
        EXPECT_EQ(Out(tpl), 0);
        for (const Parts* p : {&hero.parts, &goblin, &orc, &near})
            eng::DestroyImmediate(p->entity->gameObject());
        Frame();
    }
}

// The throw is about 6.08 units long, so at speed 4 it would land after 1.52 seconds. Three more
// seconds after the bomb is taken back would show a blast left pending.
TEST_F(ThrowingTest, ABombTakenBackBeforeItLandsNeverGoesOff) {
    eng::GameObject* tpl = BombTemplate<ThrowingToPos>("BigBomb");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveBomb<TargetedBombSkill>(hero.parts, tpl, 4);
    Parts goblin = MakeMonster("Goblin", {0, 0, 6});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->StartReleaseDamage();
    Frames(20);
    pool->Despawn(OutOne<ThrowingToPos>(tpl));
    rt->RunFor(3, kFrame);
    EXPECT_TRUE(hero.combat->hits.empty());
}

}  // namespace
