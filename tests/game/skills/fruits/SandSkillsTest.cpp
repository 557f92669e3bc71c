// The sand fruit's wave and heavy sand: the wave's reach growing to the cast
// range round the caster wherever it walks, hitting each body in its cone
// once; the heavy sand's ticks at their times (none at its very end), on the
// first victim only without isAoe, where the caster stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/skills/fruits/DesertSwordSkill.h"
#include "game/skills/fruits/HeavySandSkill.h"
#include "game/skills/payloads/HeavySandExplode.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

// Plays two area skills by calling StartReleaseDamage directly and reads the outcome from the hits
// that the caster's combat noted. Each test gives the skill to the caster before the first frame,
// so that the weapon loads it, sets the tuning fields, runs a frame and then releases. The two
// numbers passed to Give are the cast range and the damage fraction, and the expected victims and
// fractions follow from them. Times are counted from the release, with a frame or two of slack
// because hits land on frame steps.
class SandSkillsTest : public PayloadTest {};

TEST_F(SandSkillsTest, TheWaveHitsEachBodyInItsConeOnceAsItsReachGetsThere) {
    eng::GameObject* wave = Template("Wave");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DesertSwordSkill>(hero.parts, 6, 2);
    skill->effect = wave;
    skill->lifeTime = 1;
    skill->effectTime = 0.5f;
    // The cone is split evenly about the facing, 45 degrees to each side, so 44 is in and 50 is
    // out.
    skill->affectedAngle = 90;
    struct Case {
        const char* name;
        float degrees;  // off the caster's facing (+z)
        float distance;
        bool hit;
    };
    const Case cases[] = {
        {"Ahead", 0, 2, true},     {"Within", 40, 4, true},   {"Edge", 44, 5, true},
        {"Outside", 50, 3, false}, {"Behind", 180, 2, false}, {"TooFar", 10, 7.5f, false},
    };
    std::vector<Parts> monsters;
    for (const Case& c : cases) {
        const float a = glm::radians(c.degrees);
        // Angle 0 is +z, so sine gives x and cosine gives z: 40 degrees at 4 units lands near
        // (2.57, 0, 3.06).
        monsters.push_back(MakeMonster(c.name, {c.distance * std::sin(a), 0, c.distance * std::cos(a)}));
    }
    // A second collider beside a body counts for nothing.
    eng::GameObject* arm = Child(monsters[3].entity->gameObject(), "Arm");
    arm->SetLayer(monsters[3].entity->gameObject()->layer());
    // The body "Outside" stands near (2.3, 0, 1.9), which puts this arm near (0.8, 1, 1.9), about
    // 23 degrees off the facing and so inside the cone. A wave that judged by collider position
    // would hit it.
    arm->transform()->SetLocalPosition({-1.5f, 1, 0});
    arm->AddComponent<eng::CapsuleCollider>()->SetRadius(0.3f);
    Frame();
    // Released without a cast: the wave grows all the same.
    const double start = eng::Time::time();
    skill->StartReleaseDamage();
    ASSERT_EQ(Out(wave), 1);
    rt->RunFor(1.5, kFrame);
    std::vector<std::string> hit = Victims(hero);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto n = std::count(hit.begin(), hit.end(), c.name);
        EXPECT_EQ(n, c.hit ? 1 : 0);
    }
    for (const auto& h : hero.combat->hits) {
        EXPECT_FLOAT_EQ(h.fraction, 2) << "the whole damage";
        EXPECT_LT(h.at - start, 0.5 + 2 * kFrame) << "within the growing time";
    }
    // Hit as the reach gets there, nearer bodies first.
    ASSERT_GE(hero.combat->hits.size(), 2u);
    EXPECT_EQ(hero.combat->hits[0].victim, "Ahead");
    EXPECT_GT(hero.combat->hits[1].at, hero.combat->hits[0].at);
    EXPECT_EQ(Out(wave), 0) << "its look is gone after its life";
}

TEST_F(SandSkillsTest, AWalkingCasterCarriesItsWaveAndANewReleaseStartsItAgain) {
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DesertSwordSkill>(hero.parts, 6, 1);
    skill->effectTime = 0.5f;
    skill->affectedAngle = 90;
    MakeMonster("Far", {0, 0, 8});
    Frame();
    skill->StartReleaseDamage();
    rt->RunFor(0.1, kFrame);
    // From the origin the monster at 8 is beyond the cast range of 6; from z = 3 it is 5 away. The
    // move comes 0.1 s into the 0.5 s of growth, so a wave tied to its release point would miss.
    hero.parts.entity->transform()->SetPosition({0, 0, 3});
    rt->RunFor(0.6, kFrame);
    EXPECT_EQ(Victims(hero), std::vector<std::string>{"Far"}) << "reached from where the caster is now";
    EXPECT_GE(skill->range, 6.0f);
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(hero.combat->hits.size(), 1u) << "once a wave";
    skill->StartReleaseDamage();
    rt->RunFor(0.6, kFrame);
    EXPECT_EQ(hero.combat->hits.size(), 2u) << "and once more the next";
}

TEST_F(SandSkillsTest, HeavySandTicksAtItsTimesWhereTheCasterStoodAndNotAtItsEnd) {
    for (bool aoe : {false, true}) {
        SCOPED_TRACE(aoe ? "every victim" : "the first victim");
        eng::GameObject* tpl = Template("HeavySand");
        tpl->AddComponent<HeavySandExplode>();
        Caster hero = MakeCaster<Player>("Hero");
        auto* skill = Give<HeavySandSkill>(hero.parts, 3, 2);
        skill->explode = tpl;
        skill->explodeDuration = 2;
        skill->releaseDamageCount = 4;
        skill->isAoe = aoe;
        Parts goblin = MakeMonster("Goblin", {0, 0, 1.5f});
        Parts imp = MakeMonster("Imp", {0, 0, -2.5f});
        Frame();
        const double start = eng::Time::time();
        skill->StartReleaseDamage();
        // The caster walks off; the sand stays.
        hero.parts.entity->transform()->SetPosition({10, 0, 0});
        // Ends when the sand is back in the pool; the 3 s cap keeps a sand that never ends from
        // hanging the test.
        RunUntil([&] { return Out(tpl) == 0; }, 3);
        EXPECT_NEAR(eng::Time::time() - start, 2, kFrame + 1e-9);
        // Half a second is one tick interval, so a tick at or just after the end would show up in
        // the counts below.
        rt->RunFor(0.5, kFrame);
        std::vector<double> goblinAt;
        int imps = 0;
        for (const auto& h : hero.combat->hits) {
            // The damage of 2 is shared over 4 ticks: 2 / 4 = 0.5 each.
            EXPECT_FLOAT_EQ(h.fraction, 0.5f);
            if (h.victim == "Goblin") goblinAt.push_back(h.at - start);
            imps += h.victim == "Imp";
        }
        // Four ticks over 2 s are 0.5 s apart and start at the release: 0, 0.5, 1 and 1.5, with
        // the fifth step at 2 left out.
        ASSERT_EQ(goblinAt.size(), 4u) << "none at its very end";
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(goblinAt[k], 0.5 * static_cast<double>(k), kFrame + 1e-9) << k;
        EXPECT_EQ(imps, aoe ? 4 : 0) << "the nearest is the first found";
        // Both passes use the same names and places, so fighters left over would be found by the
        // next pass's sand.
        eng::DestroyImmediate(hero.parts.entity->gameObject());
        eng::DestroyImmediate(goblin.entity->gameObject());
        eng::DestroyImmediate(imp.entity->gameObject());
    }
}

}  // namespace
