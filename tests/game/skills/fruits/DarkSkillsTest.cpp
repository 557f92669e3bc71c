// The dark fruit's own skills: the black hole riding on its caster and
// ticking its share from its first frame, the rocks rising round the caster
// and hurled one by one at the target (or the aim of the release), the dark
// bomb's mark at the caster's feet; and the numbers of these and the sand
// and rumble skills that cannot work, refused when they load.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/skills/fruits/DarkBlackHoleSkill.h"
#include "game/skills/fruits/DarkBombSkill.h"
#include "game/skills/fruits/DarkRocksSkill.h"
#include "game/skills/payloads/DarkBlackHoldObject.h"
#include "game/skills/payloads/DarkRocksObject.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

class DarkSkillsTest : public PayloadTest {
public:
    static eng::GameObject* HoleTemplate() {
        eng::GameObject* go = Template("Hole");
        go->AddComponent<DarkBlackHoldObject>();
        return go;
    }
    static eng::GameObject* RockTemplate(eng::GameObject* burst) {
        eng::GameObject* go = Template("Rock");
        auto* rock = go->AddComponent<DarkRocksObject>();
        rock->fire = Child(go, "Fire");
        rock->explodeTemplate = burst;
        return go;
    }
};

TEST_F(DarkSkillsTest, TheHoleTicksItsShareFromItsFirstFrameRidesOnItsCasterAndGoesAfterItsLife) {
    eng::GameObject* tpl = HoleTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DarkBlackHoleSkill>(hero.parts, 3, 3);
    skill->explodeEffectTemplate = tpl;
    skill->lifeTime = 3.5f;
    skill->releaseDamagePerTime = 0.5f;
    MakeMonster("Goblin", {0, 0, 2});
    MakeMonster("Imp", {6, 0, 2});
    Frame();
    const double released = eng::Time::time();
    skill->StartReleaseDamage();
    auto* hole = OutOne<DarkBlackHoldObject>(tpl);
    ASSERT_NE(hole, nullptr);
    rt->RunFor(1.2, kFrame);
    // The caster walks off; the hole goes with it, onto the imp.
    hero.parts.entity->transform()->SetPosition({6, 0, 0});
    Frame();
    EXPECT_LT(glm::distance(hole->transform()->position(), glm::vec3(6, 0, 0)), 1e-4f);
    RunUntil([&] { return Out(tpl) == 0; }, 5);
    EXPECT_NEAR(eng::Time::time() - released, 3.5, 2 * kFrame) << "back after its life";

    const auto& hits = hero.combat->hits;
    ASSERT_GE(hits.size(), 7u);
    EXPECT_LE(hits.size(), 8u);
    // trunc(3.5) / 0.5 = 6 shares.
    for (const auto& hit : hits) EXPECT_FLOAT_EQ(hit.fraction, 0.5f);
    EXPECT_LE(hits[0].at - released, kFrame + 1e-9) << "the first tick on its first frame";
    EXPECT_EQ(hits[0].victim, "Goblin");
    for (size_t k = 1; k < hits.size(); ++k)
        EXPECT_NEAR(hits[k].at - hits[k - 1].at, 0.5, kFrame + 1e-9) << k;
    for (const auto& hit : hits)
        EXPECT_EQ(hit.victim, hit.at - released < 1.2 ? "Goblin" : "Imp") << "hit at " << hit.at - released;
}

TEST_F(DarkSkillsTest, SevenRocksRiseRoundTheCasterAndEachFliesAtItsTimeToTheTargetOrTheReleaseAim) {
    eng::GameObject* burst = Template("Burst");
    eng::GameObject* tpl = RockTemplate(burst);
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DarkRocksSkill>(hero.parts, 10, 3.5f);
    skill->rockTemplate = tpl;
    skill->moveSpeed = 40;
    skill->explodeRange = 1.5f;
    skill->hitTime = {0.1f, 0.2f, 0.3f, 0.4f, 0.8f, 0.9f, 1.0f};
    Parts goblin = MakeMonster("Goblin", {0, 0, 8});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->StartReleaseDamage();
    EXPECT_EQ(hero.parts.animator->speed(), 0) << "the pose pauses";

    // Risen about the centre, the last three all two units above it.
    const glm::vec3 c = hero.parts.entity->center(), up(0, 1, 0), right(1, 0, 0);
    const glm::vec3 expected[] = {c + 3.0f * up,
                                  c + 2.0f * up - 1.75f * right,
                                  c + 2.0f * up + 1.75f * right,
                                  c + 0.5f * up - 1.25f * right,
                                  c + 0.5f * up + 1.25f * right,
                                  c + 2.0f * up,
                                  c + 2.0f * up};
    std::vector<glm::vec3> risen = Placed(tpl);
    ASSERT_EQ(risen.size(), 7u);
    for (const glm::vec3& e : expected) {
        int near = 0;
        for (const glm::vec3& r : risen) near += glm::distance(r, e) < 1e-4f;
        EXPECT_GE(near, 1) << e.x << " " << e.y << " " << e.z;
    }
    Frame();
    EXPECT_EQ(hero.parts.animator->speed(), 1) << "only until the tween library's next update";

    // The goblin steps aside once the first four have landed, then the caster loses it.
    const double start = eng::Time::time();
    while (eng::Time::time() - start < 1.5) {
        const double t = eng::Time::time() - start;
        if (t >= 0.7 && t < 0.7 + kFrame) goblin.entity->transform()->SetPosition({4, 0, 8});
        if (t >= 0.75 && t < 0.75 + kFrame) hero.parts.entity->SetTarget(nullptr);
        Frame();
    }
    // Every rock has burst by now, none of the bursts gone yet.
    const std::vector<glm::vec3> landings = Placed(burst);
    ASSERT_EQ(landings.size(), 7u);
    // The last three leave without a target: to where it stood at the release, like the first four.
    for (const glm::vec3& at : landings) EXPECT_LT(glm::distance(at, glm::vec3(0, 0, 8)), 0.05f);
    // Each of the first four found the goblin, each carrying a seventh.
    ASSERT_EQ(hero.combat->hits.size(), 4u);
    for (const auto& hit : hero.combat->hits) EXPECT_FLOAT_EQ(hit.fraction, 0.5f);
    rt->RunFor(2.5, kFrame);
    EXPECT_EQ(OutNow(), 0);
}

TEST_F(DarkSkillsTest, ARockLaunchedAfterItsTargetMovedFliesToWhereItStandsThen) {
    eng::GameObject* burst = Template("Burst");
    eng::GameObject* tpl = RockTemplate(burst);
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DarkRocksSkill>(hero.parts, 10, 1);
    skill->rockTemplate = tpl;
    skill->moveSpeed = 40;
    skill->hitTime = {0.5f};
    Parts goblin = MakeMonster("Goblin", {0, 0, 8});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->StartReleaseDamage();
    goblin.entity->transform()->SetPosition({4, 0, 8});
    RunUntil([&] { return !Placed(burst).empty(); }, 2);
    ASSERT_EQ(Placed(burst).size(), 1u);
    EXPECT_LT(glm::distance(Placed(burst)[0], glm::vec3(4, 0, 8)), 0.05f);
    EXPECT_EQ(hero.combat->hits.size(), 1u);
}

TEST_F(DarkSkillsTest, TheDarkBombMarksTheCastersFeetFromTheStartUntilTheFireballIsOff) {
    eng::GameObject* foot = Template("Foot");
    Caster hero = MakeCaster<Player>("Hero", {1, 0, 2});
    auto* skill = Give<DarkBombSkill>(hero.parts, 8, 1);
    skill->footEffectTemplate = foot;
    skill->holdTime = 1;
    skill->releaseDamageTime = 0.5f;
    skill->castTime = 2;
    Frame();
    const double start = eng::Time::time();
    Cast(hero.parts, skill);
    ASSERT_EQ(hero.parts.equipment->castingSkill.Get(), skill);
    ASSERT_EQ(Placed(foot).size(), 1u);
    EXPECT_LT(glm::distance(Placed(foot)[0], glm::vec3(1, 0.1f, 2)), 1e-4f);
    RunUntil([&] { return Placed(foot).empty(); }, 3);
    // The release, the held second and the quarter second of the raise.
    EXPECT_NEAR(eng::Time::time() - start, 1.75, 2 * kFrame);
}

TEST_F(DarkSkillsTest, NumbersThatCannotWorkAreRefusedWhenTheyLoad) {
    struct Case {
        const char* type;
        const char* fields;
        const char* fault;
    };
    const Case cases[] = {
        {"DarkBlackHoleSkill", "\"lifeTime\": 0.9", "lifeTime is 0.9, below 1"},
        {"DarkBlackHoleSkill", "\"releaseDamagePerTime\": 0", "releaseDamagePerTime is 0, not above 0"},
        {"DarkBlackSpiralSkill", "\"suckPerTime\": -0.5", "suckPerTime is -0.5, not above 0"},
        {"HeavySandSkill", "\"releaseDamageCount\": 0", "releaseDamageCount is 0, below 1"},
        {"HeavySandSkill", "\"explodeDuration\": 0", "explodeDuration is 0, not above 0"},
        {"SkyThunderSkill", "\"bombCount\": 0", "bombCount is 0, below 1"},
        {"ThunderBombSkill", "\"releaseDamageCount\": 0", "releaseDamageCount is 0, below 1"},
        {"SkyBeamSkill", "\"releaseDamageCount\": 0", "releaseDamageCount is 0, below 1"},
        {"DarkBombSkill", "\"releaseDamageCount\": 0", "releaseDamageCount is 0, below 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        log.Clear();
        EXPECT_EQ(RefusalsAtLoad(c.type, c.fields, c.fault), 1);
    }
    // A hole refused at load opens nothing when it is cast.
    eng::GameObject* tpl = HoleTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DarkBlackHoleSkill>(hero.parts, 3, 1);
    skill->explodeEffectTemplate = tpl;
    skill->lifeTime = 0.5f;
    Frame();
    skill->StartReleaseDamage();
    EXPECT_EQ(Out(tpl), 0);
}

}  // namespace
