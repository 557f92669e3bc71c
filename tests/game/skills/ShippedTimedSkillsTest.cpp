// The shipped dragon, timed-strike, blast, combo and whirl skills: each sits
// on its weapon's template with its tuning, effects and sounds loading
// cleanly, and its numbers keep every scheduled hit inside its cast.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/items/Weapon.h"
#include "game/skills/styles/BarrageSkill.h"
#include "game/skills/styles/BreakDanceSkill.h"
#include "game/skills/styles/DragonExplosionSkill.h"
#include "game/skills/styles/DragonFlamesSkill.h"
#include "game/skills/styles/DragonRushSkill.h"
#include "game/skills/styles/ElectricFloorSkill.h"
#include "game/skills/styles/SteamChargedFistSkill.h"
#include "game/skills/styles/ThunderClapSkill.h"
#include "game/skills/swords/ConsecutiveSlashesSkill.h"
#include "game/skills/swords/ExecutionSkill.h"
#include "game/skills/swords/KillerComboSkill.h"
#include "game/skills/swords/MaceSmashSkill.h"
#include "game/skills/swords/TornadoSkill.h"
#include "game/ui/hud/UIIngame.h"
#include "support/EngineFixture.h"

namespace {

// Loads each listed skill from the shipped weapon template that carries it and checks its numbers
// and references against the timing the skills run on. The fixture points the engine at the game's
// own asset folders after the base setup. The test then walks a table of weapon and type names:
// for each row it clears the log, instantiates the weapon, finds the skill by type name, checks
// the values common to the whole table, then those of the skill's own kind through dynamic_cast,
// and destroys the instance.
class ShippedTimedSkills : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
};

// Seconds after the cast start of a turn skill's last turn.
float LastTimedTurn(const TurnSkill& s, float tail) {
    // A tail of zero or more counts back from the end of the cast: a 2 s cast with a tail of 0.5
    // gives 1.5. A negative tail steps forward from the release instead: a release at 0.5, an
    // interval of 0.3 and three turns give 0.5 + 2 * 0.3 = 1.1.
    if (tail >= 0) return s.castTime - tail;
    return s.releaseDamageTime + s.durationBetweenTurn * static_cast<float>(s.numOfAttackTurn - 1);
}

TEST_F(ShippedTimedSkills, EachSkillLoadsFromItsWeaponAndHitsWithinItsCast) {
    struct Case {
        const char* weapon;
        const char* type;
    };
    const Case cases[] = {
        {"DragonBreath", "DragonRushSkill"},      {"DragonBreath", "DragonFlamesSkill"},
        {"DragonBreath", "DragonExplosionSkill"}, {"Combat", "BarrageSkill"},
        {"DarkStep", "BreakDanceSkill"},          {"Superhuman", "ThunderClapSkill"},
        {"WaterKungFu", "SteamChargedFistSkill"}, {"Electric", "ElectricFloorSkill"},
        {"Cutlass", "ConsecutiveSlashesSkill"},   {"IronMace", "MaceSmashSkill"},
        {"IronMace", "KillerComboSkill"},         {"DualKatana", "TornadoSkill"},
        {"SharkSaw", "ExecutionSkill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " " + c.type);
        // The log is checked at the end of each pass, so it starts empty here; otherwise a message
        // from one row would also fail the rows after it.
        log.Clear();
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>(std::string("templates/items/") + c.weapon);
        ASSERT_NE(tpl, nullptr);
        auto* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        BaseSkill* skill = nullptr;
        int id = 0;
        for (BaseSkill* s : weapon->SkillsList()) {
            // This covers each skill on the weapon, not just the row's own: ids run 0, 1, 2 and so
            // on, with no gap or repeat.
            EXPECT_EQ(s->skillId, id++) << "ids follow the order on the weapon";
            if (s->TypeName() == c.type) skill = s;
        }
        // The skill and its config are dereferenced below, so a missing one ends the whole test
        // here and the remaining rows do not run.
        ASSERT_NE(skill, nullptr);
        ASSERT_NE(skill->skillConfig.Get(), nullptr);
        const SkillConfig& config = *skill->skillConfig;
        EXPECT_GT(config.percentDamage, 0);
        EXPECT_GT(config.manaCost, 0);
        EXPECT_GT(config.coolDown, 0);
        EXPECT_GT(config.castRange, 0);
        EXPECT_FALSE(skill->isNormalAttack);
        EXPECT_GT(skill->releaseDamageTime, 0);
        EXPECT_LT(skill->releaseDamageTime, skill->castTime);
        EXPECT_NE(UIIngame::SkillIcon(skill), nullptr);

        if (auto* turns = dynamic_cast<TurnSkill*>(skill)) {
            EXPECT_NE(turns->effectTemplate.Get(), nullptr);
            EXPECT_GE(turns->numOfAttackTurn, 1);
            // Barrage, break dance and whirls time their last turn from the end of the cast; the
            // -1 sends the other turn skills to the interval formula.
            const float tail = dynamic_cast<BarrageSkill*>(skill)      ? 0.5f
                               : dynamic_cast<BreakDanceSkill*>(skill) ? 0.75f
                               : dynamic_cast<WhirlSkill*>(skill)      ? 0.25f
                                                                       : -1;
            EXPECT_LT(LastTimedTurn(*turns, tail), skill->castTime) << "the last turn falls inside the cast";
        }
        if (auto* rush = dynamic_cast<DragonRushSkill*>(skill)) {
            EXPECT_TRUE(config.requireTarget);
            EXPECT_NE(rush->trailTemplate.Get(), nullptr);
            EXPECT_NE(rush->attackEffectTemplate.Get(), nullptr);
            // A target is at most the cast range away: the second strike still falls in the cast.
            const float longestDash = (config.castRange - rush->attackRange) / rush->moveSpeed;
            // The second strike comes half a cast after the dash arrives, so the dash must take
            // less than the other half: under 1 s in a 2 s cast. A longer cast range or a lower
            // move speed in the asset eats into that margin.
            EXPECT_LT(longestDash + rush->castTime * 0.5f, rush->castTime);
        }
        if (auto* orb = dynamic_cast<DragonExplosionSkill*>(skill)) {
            EXPECT_TRUE(config.requireTarget);
            for (auto* effect : {orb->handEffect.Get(), orb->holdEffect.Get(), orb->tornadoEffect.Get(),
                                 orb->explodeEffect.Get()})
                EXPECT_NE(effect, nullptr);
            // A release at 0.5 s needs a cast of at least 1 s; exactly 1 s still passes.
            EXPECT_LE(orb->releaseDamageTime + 0.5f, orb->castTime) << "one orb in flight at a time";
        }
        if (auto* flames = dynamic_cast<DragonFlamesSkill*>(skill)) {
            ASSERT_NE(flames->dragonTemplate.Get(), nullptr);
            const auto* heads = flames->dragonTemplate->GetComponent<DragonFlamesObject>();
            ASSERT_NE(heads, nullptr);
            EXPECT_EQ(heads->dragonHead.size(), 2u);
            EXPECT_EQ(heads->dragonAnim.size(), 2u);
            EXPECT_NE(heads->explodeEffect.Get(), nullptr);
            EXPECT_NE(heads->endEffect.Get(), nullptr);
        }
        if (auto* clap = dynamic_cast<ThunderClapSkill*>(skill)) {
            EXPECT_NE(clap->windEffectTemplate.Get(), nullptr);
            EXPECT_NE(clap->smokeEffectTemplate.Get(), nullptr);
        }
        if (auto* fist = dynamic_cast<SteamChargedFistSkill*>(skill)) {
            EXPECT_NE(fist->effectTemplate.Get(), nullptr);
        }
        if (auto* floor = dynamic_cast<ElectricFloorSkill*>(skill)) {
            EXPECT_NE(floor->effectTemplate.Get(), nullptr);
            EXPECT_GT(floor->affectedAngle, 0);
        }
        if (auto* mace = dynamic_cast<MaceSmashSkill*>(skill)) {
            EXPECT_NE(mace->effectTemplate.Get(), nullptr);
        }
        if (auto* combo = dynamic_cast<KillerComboSkill*>(skill)) {
            EXPECT_GT(combo->affectedAngle, 0);
        }
        // Read last, the log takes in the loading, the instantiation and the icon lookup of this
        // row.
        EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
        EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
        eng::DestroyImmediate(weapon->gameObject());
    }
}

}  // namespace
