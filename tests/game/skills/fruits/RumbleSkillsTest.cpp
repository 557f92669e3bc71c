// The rumble fruit's sky skills: the thunder strikes lighting one after
// another and each blasting its share a delay later; the sky beam falling
// onto the ground (found from above) at its target or its range ahead and
// leaving a column there; the thunder bomb hanging over its target while the
// caster's pose holds, then driven into the moving target and staying where
// it hit while its blast ticks.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/skills/fruits/SkyBeamSkill.h"
#include "game/skills/fruits/SkyThunderSkill.h"
#include "game/skills/fruits/ThunderBombSkill.h"
#include "game/skills/payloads/FlamdeDestroyerFireball.h"
#include "game/skills/payloads/PayloadFixture.h"
#include "game/skills/payloads/SkyThunderObject.h"

namespace {

// The tests call StartReleaseDamage directly instead of casting, so times are counted from that
// call. What the skills put out is found through the pool, and its position, active state and the
// caster's recorded hits are followed frame by frame. The ground's top is at y = 0, which lets
// landing heights be checked as plain numbers.
class RumbleSkillsTest : public PayloadTest {
public:
    void SetUp() override {
        PayloadTest::SetUp();
        Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, "Ground");
    }
    // The mask limits the strike's search for a landing place to the ground layer. The particle
    // child is what gets switched on when the strike lights, so its active state serves as the
    // signal.
    static eng::GameObject* StrikeTemplate() {
        eng::GameObject* go = Template("Strike");
        auto* strike = go->AddComponent<SkyThunderObject>();
        strike->skillEffect = Particles(go, "Bolt");
        strike->layerMask = eng::LayerMask::GetMask({"Ground"});
        return go;
    }
    // The ball and its explosion share one object, so the blast happens wherever the ball has
    // stopped and both return to the pool together.
    static eng::GameObject* BombTemplate() {
        eng::GameObject* go = Template("ThunderBall");
        auto* ball = go->AddComponent<FlamdeDestroyerFireball>();
        ball->castEffect = Particles(go, "Ball");
        ball->explode = go->AddComponent<FlameDestroyerExplosion>();
        ball->explode->explosionEffect = Particles(go, "Patch");
        return go;
    }
    // Copies are recognised by a name that begins with the template's, so within a test one
    // template's name must not begin with another's. The result follows the order of the runtime's
    // object list.
    template <class T>
    std::vector<T*> OutAll(eng::GameObject* tpl) const {
        std::vector<T*> out;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0)
                out.push_back(go->GetComponent<T>());
        return out;
    }
};

TEST_F(RumbleSkillsTest, FiveStrikesLightOneAfterAnotherAndEachBlastsItsShareADelayLater) {
    eng::GameObject* tpl = StrikeTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    // No spread, so every strike falls by the goblin.
    auto* skill = Give<SkyThunderSkill>(hero.parts, 0, 2.5f);
    skill->skyThunderTemplate = tpl;
    skill->bombCount = 5;
    skill->lightDelay = 1;
    skill->explodeDelay = 0.25f;
    skill->explodeRange = 2;
    skill->effectDuration = 0.5f;
    MakeMonster("Goblin", {0, 0, 1});
    Frame();
    const double start = eng::Time::time();
    skill->StartReleaseDamage();
    // All five are placed at the release and merely light later, so they can be collected once,
    // here, and watched by index.
    const std::vector<SkyThunderObject*> strikes = OutAll<SkyThunderObject>(tpl);
    ASSERT_EQ(strikes.size(), 5u);
    for (const SkyThunderObject* s : strikes) {
        EXPECT_TRUE(s->onGround);
        EXPECT_NEAR(s->transform()->position().y, 0, 1e-4f) << "dropped from the sky onto the ground";
    }
    // -1 means not lit yet, so the first time seen is kept.
    std::vector<double> lit(5, -1);
    while (eng::Time::time() - start < 1.5) {
        // Looked at before the frame is stepped, so a strike lit by the release itself is noted at
        // time 0.
        for (size_t i = 0; i < 5; ++i)
            if (lit[i] < 0 && strikes[i]->skillEffect->gameObject()->activeSelf())
                lit[i] = eng::Time::time() - start;
        Frame();
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(lit[i], 0.2 * static_cast<double>(i), kFrame + 1e-9) << i;
    const auto& hits = hero.combat->hits;
    ASSERT_EQ(hits.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(hits[i].fraction, 0.5f);
        EXPECT_NEAR(hits[i].at - start, 0.2 * static_cast<double>(i) + 0.25, 2 * kFrame) << i;
    }
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(Out(tpl), 0);
}

// The range bounds x and z separately, so a strike in a corner may be up to about 5.7 from the
// caster. The caster stands away from the origin to show that the square is centred on it.
TEST_F(RumbleSkillsTest, StrikesFallAtRandomOverTheSquareOfTheCastRange) {
    eng::GameObject* tpl = StrikeTemplate();
    Caster hero = MakeCaster<Player>("Hero", {3, 0, -2});
    auto* skill = Give<SkyThunderSkill>(hero.parts, 4, 1);
    skill->skyThunderTemplate = tpl;
    // If strikes are spread evenly, half of them lie beyond 2 on a given axis, so the chance that
    // all 40 miss that outer half is 1 in 2 to the power of 40. The lower bounds below hold
    // despite the randomness.
    skill->bombCount = 40;
    Frame();
    skill->StartReleaseDamage();
    float spreadX = 0, spreadZ = 0;
    for (const SkyThunderObject* s : OutAll<SkyThunderObject>(tpl)) {
        const glm::vec3 at = s->transform()->position() - glm::vec3(3, 0, -2);
        EXPECT_LE(std::abs(at.x), 4);
        EXPECT_LE(std::abs(at.z), 4);
        spreadX = std::max(spreadX, std::abs(at.x));
        spreadZ = std::max(spreadZ, std::abs(at.z));
    }
    EXPECT_GT(spreadX, 2);
    EXPECT_GT(spreadZ, 2);
}

// The beam starts 10 above the landing point and takes 0.5 s to fall; the column appears when it
// lands, and both are gone once the column's life is over.
TEST_F(RumbleSkillsTest, TheBeamFallsOntoTheGroundAtItsTargetOrItsRangeAheadAndLeavesAColumn) {
    for (bool targeted : {true, false}) {
        SCOPED_TRACE(targeted ? "on the target" : "without a target");
        eng::GameObject* beam = Template("FallingBeam");
        eng::GameObject* column = ColumnTemplate("StrikeColumn");
        // A raised step of ground where it lands.
        eng::GameObject* step = Box("Step", {0, 0.75f, 6}, {3, 1.5f, 3}, "Ground");
        Caster hero = MakeCaster<Player>("Hero");
        auto* skill = Give<SkyBeamSkill>(hero.parts, 6, 3);
        skill->fireColumnTemplate = column;
        skill->effectColumn = beam;
        skill->effectColumnHeight = 10;
        skill->effectColumnTime = 0.5f;
        skill->lifeTime = 1.25f;
        skill->releaseDamageCount = 2;
        skill->layerMask = eng::LayerMask::GetMask({"Ground"});
        // The goblin stands at the landing point in both rounds, so the column has someone to hit,
        // but it is made the target in just one of them.
        Parts goblin = MakeMonster("Goblin", targeted ? glm::vec3(-5, 0, 1) : glm::vec3(0, 1.5f, 6));
        Frame();
        if (targeted) hero.parts.entity->SetTarget(goblin.entity);
        const glm::vec3 ground = targeted ? glm::vec3(-5, 0, 1) : glm::vec3(0, 1.5f, 6);
        const double start = eng::Time::time();
        skill->StartReleaseDamage();
        eng::Transform* falling = nullptr;
        // The beam template has no component to look for, so the falling copy is found by name.
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind("FallingBeam", 0) == 0)
                falling = go->transform();
        ASSERT_NE(falling, nullptr);
        EXPECT_LT(glm::distance(falling->position(), ground + glm::vec3(0, 10, 0)), 1e-3f);
        EXPECT_EQ(Out(column), 0);
        RunUntil([&] { return Out(column) > 0; }, 1);
        EXPECT_NEAR(eng::Time::time() - start, 0.5, kFrame + 1e-9) << "when the beam lands";
        EXPECT_LT(glm::distance(falling->position(), ground), 1e-3f);
        auto* placed = OutOne<TornadoSkillObject>(column);
        ASSERT_NE(placed, nullptr);
        EXPECT_LT(glm::distance(placed->transform()->position(), ground), 1e-3f);
        // The damage of 3 is split over the column's two ticks.
        EXPECT_FLOAT_EQ(placed->damage, 1.5f);
        // Just past the column's life of 1.25 s, counted from the landing.
        rt->RunFor(1.3, kFrame);
        EXPECT_EQ(Out(beam), 0) << "the beam goes with its column";
        EXPECT_EQ(Out(column), 0);
        EXPECT_EQ(hero.combat->hits.size(), 2u) << "the column's two ticks";
        // Both fighters and the step go, so the second round starts on flat ground with no second
        // goblin to add hits.
        for (Parts* p : {&hero.parts, &goblin}) eng::DestroyImmediate(p->entity->gameObject());
        eng::DestroyImmediate(step);
    }
}

// The bomb hangs for the 2 s of the hold and then flies for a time fixed at the release, while its
// end point keeps following the target until the impact. From then on it no longer follows.
TEST_F(RumbleSkillsTest, TheThunderBombHangsWhileThePoseHoldsThenHitsTheMovingTargetAndStaysThere) {
    eng::GameObject* tpl = BombTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    eng::GameObject* hands = Template("Hands");
    auto* skill = Give<ThunderBombSkill>(hero.parts, 12, 2);
    skill->flamdeDestroyerFireball = tpl;
    skill->onHandEffect = hands;
    skill->speed = 10;
    skill->holdTime = 2;
    skill->fireBallHeight = 4;
    skill->explodeDuration = 1;
    skill->releaseDamageCount = 4;
    skill->explodeRange = 2;
    Parts goblin = MakeMonster("Goblin", {0, 0, 10});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    const double start = eng::Time::time();
    skill->StartReleaseDamage();
    auto* ball = OutOne<FlamdeDestroyerFireball>(tpl);
    ASSERT_NE(ball, nullptr);
    EXPECT_LT(glm::distance(ball->transform()->position(), glm::vec3(0, 4, 10)), 1e-4f) << "over the target";
    EXPECT_EQ(Out(hands), 2) << "one on each hand";
    // Speed 0 freezes the caster's animation, which is how the pose is held.
    EXPECT_EQ(hero.parts.animator->speed(), 0);
    // D: from the caster to the target's body, at the release.
    const double flight = glm::distance(glm::vec3(0), glm::vec3(0, 1, 10)) / 10.0;
    // Together with the 0.1 s step below this looks just before and just after the hold ends at 2
    // s.
    rt->RunFor(1.95, kFrame);
    EXPECT_EQ(hero.parts.animator->speed(), 0) << "held";
    EXPECT_LT(glm::distance(ball->transform()->position(), glm::vec3(0, 4, 10)), 1e-4f) << "hanging";
    rt->RunFor(0.1, kFrame);
    EXPECT_EQ(hero.parts.animator->speed(), 1) << "moving again after the hold";
    // The target walks off in the flight; the ball follows it.
    goblin.entity->transform()->SetPosition({2, 0, 9});
    RunUntil([&] { return !hero.combat->hits.empty(); }, 3);
    ASSERT_FALSE(hero.combat->hits.empty());
    EXPECT_NEAR(hero.combat->hits[0].at - start, 2 + flight, 2 * kFrame) << "the impact at the hold and D";
    const glm::vec3 hitAt = ball->transform()->position();
    EXPECT_LT(glm::distance(hitAt, glm::vec3(2, 1, 9)), 1e-3f) << "on the target's body where it is";
    // Moved 5 units off after the impact, so a ball still following would be seen to leave the
    // spot.
    goblin.entity->transform()->SetPosition({-3, 0, 9});
    rt->RunFor(0.3, kFrame);
    EXPECT_LT(glm::distance(ball->transform()->position(), hitAt), 1e-4f) << "the ball stays where it hit";
    EXPECT_TRUE(skill->impacted);
    // Past the end of the one-second blast; the ball and the hand effects must all be back by
    // then. Damage 2 over four ticks is 0.5 each.
    rt->RunFor(1.5, kFrame);
    for (const auto& h : hero.combat->hits) EXPECT_FLOAT_EQ(h.fraction, 0.5f);
    EXPECT_EQ(OutNow(), 0);
}

// With no target set there is no place for the ball to hang, so the release must put nothing out
// and leave the animation running. A pose frozen here would have no bomb to wait for.
TEST_F(RumbleSkillsTest, WithoutATargetTheThunderBombOnlySounds) {
    eng::GameObject* tpl = BombTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<ThunderBombSkill>(hero.parts, 12, 2);
    skill->flamdeDestroyerFireball = tpl;
    Frame();
    skill->StartReleaseDamage();
    EXPECT_EQ(OutNow(), 0);
    EXPECT_EQ(hero.parts.animator->speed(), 1) << "nothing to hold the pose for";
}

}  // namespace
