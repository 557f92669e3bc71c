// The dashes straight through the enemies ahead (the quick and electric
// tackles, the quiet rush): each enemy on the way is hit once per cast, in the
// order the caster reaches it, with each skill's effects; the quiet rush holds
// its pose for the dash and lets go however the dash ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/skills/MovingSkillFixture.h"
#include "game/skills/styles/ElectricTackleSkill.h"
#include "game/skills/styles/QuickTackleSkill.h"
#include "game/skills/swords/QuietRushSkill.h"

namespace {

class DashThroughTest : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        trail = Template("TestTrail");
        smoke = Template("TestSmoke");
        energy = Template("TestEnergy");
        collide = Template("TestCollide");
    }
    // The skill named, over 8 units at 16 units a second from a release at
    // 0.2 s, in a 1 s cast.
    DashThroughSkill* GiveDash(const Walker& w, const std::string& kind) {
        if (kind == "QuickTackleSkill") {
            auto* s = Give<QuickTackleSkill>(w, 8, 1, 0.2f);
            s->trailTemplate = trail;
            s->smokeTemplate = smoke;
            return Speed(s);
        }
        if (kind == "ElectricTackleSkill") {
            auto* s = Give<ElectricTackleSkill>(w, 8, 1, 0.2f);
            s->smokeTemplate = smoke;
            s->energyEffectTemplate = energy;
            s->collideEffectTemplate = collide;
            return Speed(s);
        }
        auto* s = Give<QuietRushSkill>(w, 8, 1, 0.2f);
        s->energyEffectTemplate = energy;
        s->collideEffectTemplate = collide;
        return Speed(s);
    }
    static DashThroughSkill* Speed(DashThroughSkill* s) {
        s->moveSpeed = 16;
        return s;
    }
    static constexpr const char* kSkills[] = {"QuickTackleSkill", "ElectricTackleSkill", "QuietRushSkill"};

    eng::GameObject* trail = nullptr;
    eng::GameObject* smoke = nullptr;
    eng::GameObject* energy = nullptr;
    eng::GameObject* collide = nullptr;
};

TEST_F(DashThroughTest, ADashHitsEachEnemyOnTheWayOnceInTheOrderItReachesThem) {
    for (const char* skillName : kSkills) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(skillName) + " by a " + Name(kind));
            Walker w = MakeCaster(kind);
            GiveDash(w, skillName);
            std::vector<Parts> line;
            for (float z : {2.0f, 4.0f, 6.0f})
                line.push_back(MakeVictim(kind, "At" + std::to_string(z), {0, 0, z}));
            Parts aside = MakeVictim(kind, "Aside", {3, 0, 4});
            Settle();
            std::vector<int> before;
            for (const Parts& v : line) before.push_back(v.health->current());
            const int asideBefore = aside.health->current();
            Cast(w);
            std::vector<int> order;
            std::vector<int> drops(line.size(), 0);
            std::vector<int> last = before;
            bool sentBack = false;
            for (int i = 0; i < 80; ++i) {
                Frame();
                for (size_t k = 0; k < line.size(); ++k) {
                    if (line[k].health->current() < last[k]) {
                        ++drops[k];
                        order.push_back(static_cast<int>(k));
                    }
                    last[k] = line[k].health->current();
                }
                // The first one hit walks back into the caster's way.
                if (!sentBack && drops[0] > 0) {
                    line[0].entity->transform()->SetPosition(w.p.entity->position() + glm::vec3(0, 0, 1.2f));
                    sentBack = true;
                }
            }
            EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
            EXPECT_EQ(drops, (std::vector<int>{1, 1, 1})) << "once each, the one walking back too";
            EXPECT_EQ(aside.health->current(), asideBefore);
            EXPECT_NEAR(w.p.entity->position().z, 8, 0.3f) << "through and past them over the cast range";
            EXPECT_FALSE(Casting(w));
            Frames(60);
            EXPECT_EQ(AllOut(), 0) << "every effect is back";
            eng::DestroyImmediate(w.p.entity->gameObject());
            for (Parts& v : line) eng::DestroyImmediate(v.entity->gameObject());
            eng::DestroyImmediate(aside.entity->gameObject());
        }
    }
}

TEST_F(DashThroughTest, EachTackleShowsItsOwnEffects) {
    struct Case {
        const char* skill;
        // Out just after the cast start, during the dash, and once the dash is over.
        std::function<int(DashThroughTest&)> atStart, duringDash, afterDash;
    };
    const Case cases[] = {
        {"QuickTackleSkill", [](auto& t) { return t.Out(t.trail) + 10 * t.Out(t.smoke); },
         [](auto& t) { return t.Out(t.trail) + 10 * t.Out(t.smoke); },
         [](auto& t) { return t.Out(t.trail); }},
        {"ElectricTackleSkill", [](auto& t) { return t.Out(t.energy) + 10 * t.Out(t.smoke); },
         [](auto& t) { return t.Out(t.energy) + 10 * t.Out(t.smoke) + 100 * t.Out(t.collide); },
         [](auto& t) { return t.Out(t.energy) + 10 * t.Out(t.smoke) + 100 * t.Out(t.collide); }},
    };
    const int expected[][3] = {{11, 1, 0}, {0, 111, 111}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.skill);
        Walker w = MakeCaster(Kind::Monster);
        GiveDash(w, c.skill);
        Parts victim = MakeVictim(Kind::Monster, "Victim", {0, 0, 3});
        Settle();
        Cast(w);
        Frame();
        EXPECT_EQ(c.atStart(*this), expected[i][0]) << "at the start";
        Frames(32);  // 0.5 s in: the dash under way since 0.2 s, the victim passed, the start puff gone
        EXPECT_EQ(c.duringDash(*this), expected[i][1]) << "during the dash";
        Frames(16);  // 0.75 s in: the dash has ended, the cast not yet
        EXPECT_EQ(c.afterDash(*this), expected[i][2]) << "after the dash";
        Frames(30);
        EXPECT_EQ(AllOut(), 0) << "all back after the finish";
        eng::DestroyImmediate(w.p.entity->gameObject());
        eng::DestroyImmediate(victim.entity->gameObject());
    }
}

TEST_F(DashThroughTest, TheQuietRushHoldsItsPoseForTheDashHoweverItEnds) {
    struct Case {
        const char* name;
        bool wall;
        bool cancel;
        // Where along +z the dash leaves the caster.
        float fromZ, toZ;
    };
    const Case cases[] = {
        {"through to the end", false, false, 7.7f, 8.3f},
        // A wall whose face is 5.8 ahead stops the dash once it is 3 units off.
        {"blocked by a wall", true, false, 2.7f, 3.6f},
        {"cancelled", false, true, 0.5f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker w = MakeCaster(Kind::Player);
        GiveDash(w, "QuietRushSkill");
        eng::GameObject* wall = c.wall ? Box("Wall", {0, 2, 6}, {6, 4, 0.4f}, "Default") : nullptr;
        Settle();
        Cast(w);
        Frames(14);  // past the release at 0.2 s
        EXPECT_EQ(w.p.animator->speed(), 0) << "the pose is held";
        if (c.cancel) {
            Frames(3);
            w.p.equipment->CancelCast(false);
        }
        Frames(40);
        EXPECT_GE(w.p.entity->position().z, c.fromZ);
        EXPECT_LE(w.p.entity->position().z, c.toZ);
        EXPECT_EQ(w.p.animator->speed(), 1) << "and let go";
        eng::DestroyImmediate(w.p.entity->gameObject());
        if (wall != nullptr) eng::DestroyImmediate(wall);
    }
}

}  // namespace
