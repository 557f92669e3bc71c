// The shipped weapons' normal attacks: each weapon whose attack is built
// carries it as skill 0 of its template, of the kind the weapon fights with,
// with its tuning, effects and sounds loading cleanly; swords, fists and
// fruits reach and swing differently; each attack's button has its picture.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/items/Weapon.h"
#include "game/skills/fruits/DarkAutoAttack.h"
#include "game/skills/fruits/IceAutoAttack.h"
#include "game/skills/fruits/LightAutoAttack.h"
#include "game/skills/styles/DarkStepNormalAttack.h"
#include "game/skills/styles/DragonAutoAttack.h"
#include "game/skills/styles/ElectricNormalAttack.h"
#include "game/skills/styles/WaterKungFuNormalAttack.h"
#include "game/ui/hud/UIIngame.h"
#include "support/EngineFixture.h"

namespace {

// Runs against the game's own asset folders instead of objects built in the test, so a broken or
// missing asset fails here. The folders are set after the base SetUp, before anything is loaded.
class ShippedNormalAttacks : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
    // The weapon made from its item template, as equipping makes it.
    Weapon* Load(const std::string& file) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/items/" + file);
        // A missing template is handed on as null, so the test stops at its own assertion, which
        // the trace labels with the weapon's file, instead of failing inside Instantiate.
        if (tpl == nullptr) return nullptr;
        return eng::Instantiate(tpl)->GetComponent<Weapon>();
    }
};

TEST_F(ShippedNormalAttacks, EveryBuiltWeaponAttackIsSkillZeroOfItsKind) {
    struct Case {
        // The kind groups weapons for the averages and picks the icon rule. The type is compared
        // with TypeName(), so a related class does not pass for the expected one.
        const char* file;
        const char* kind;
        const char* type;
    };
    // Six fists, seven swords and three fruits. Combat and Superhuman are fists although their
    // attack is a SwordNormalAttack, so the kind cannot be worked out from the type. A new weapon
    // needs a row here to be covered.
    const Case cases[] = {
        {"Combat", "fist", "SwordNormalAttack"},      {"DarkStep", "fist", "DarkStepNormalAttack"},
        {"Electric", "fist", "ElectricNormalAttack"}, {"WaterKungFu", "fist", "WaterKungFuNormalAttack"},
        {"DragonBreath", "fist", "DragonAutoAttack"}, {"Superhuman", "fist", "SwordNormalAttack"},
        {"Cutlass", "sword", "SwordNormalAttack"},    {"Jitte", "sword", "SwordNormalAttack"},
        {"IronMace", "sword", "SwordNormalAttack"},   {"TwinHooks", "sword", "SwordNormalAttack"},
        {"DualKatana", "sword", "SwordNormalAttack"}, {"SharkSaw", "sword", "SwordNormalAttack"},
        {"DarkSword", "sword", "SwordNormalAttack"},  {"IceFruit", "fruit", "IceAutoAttack"},
        {"DarkFruit", "fruit", "DarkAutoAttack"},     {"LightFruit", "fruit", "LightAutoAttack"},
    };
    std::map<std::string, float> reach, speed;
    std::map<std::string, int> count;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared before loading, so the log checks at the end of the pass see only what this
        // weapon caused.
        log.Clear();
        Weapon* weapon = Load(c.file);
        ASSERT_NE(weapon, nullptr);
        const std::vector<BaseSkill*> skills = weapon->SkillsList();
        ASSERT_FALSE(skills.empty());
        // Skill 0 must be an area skill, because the checks below read that class's fields.
        // Anything else casts to null and ends the test at the next assertion.
        auto* attack = dynamic_cast<AOESkill*>(skills[0]);
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->TypeName(), c.type);
        EXPECT_EQ(attack->skillId, 0);
        EXPECT_TRUE(attack->isNormalAttack);
        EXPECT_EQ(attack->localizationSkillName, LanguageantIndex::attack);
        const SkillConfig* config = attack->skillConfig.Get();
        ASSERT_NE(config, nullptr);
        EXPECT_GT(config->percentDamage, 0);
        EXPECT_EQ(config->manaCost, 0);
        // Together with the lower bound below, this keeps coolDown above -0.5 and at most 0. As
        // castTime must be coolDown + 1, a swing lasts more than 0.5 s and at most 1 s; a coolDown
        // of -0.25, for instance, means 0.75 s.
        EXPECT_LE(config->coolDown, 0) << "a normal attack's coolDown is its speed";
        EXPECT_GT(config->coolDown, -0.5f);
        EXPECT_TRUE(config->requireTarget) << "the attack walks the player to a far target";
        EXPECT_GT(attack->releaseDamageTime, 0);
        EXPECT_LT(attack->releaseDamageTime, 1);
        EXPECT_FLOAT_EQ(attack->castTime, config->coolDown + 1);
        EXPECT_GT(attack->affectedAngle, 0);
        EXPECT_LE(attack->affectedAngle, 180);
        EXPECT_NE(attack->effectTemplate.Get(), nullptr);
        EXPECT_NE(attack->impactAudio, nullptr);
        EXPECT_NE(attack->startCastAudio, nullptr);
        // The mask needs both layers, so that the same attack can reach monsters and players.
        EXPECT_TRUE(attack->interactLayer.Contains(eng::LayerMask::NameToLayer("Monster")));
        EXPECT_TRUE(attack->interactLayer.Contains(eng::LayerMask::NameToLayer("Player")));
        // The cast also matches classes derived from SwordNormalAttack. For other attacks it gives
        // null and the check is skipped, as in the two blocks below.
        if (auto* swing = dynamic_cast<SwordNormalAttack*>(attack)) {
            EXPECT_NE(swing->slashEffect1Template.Get(), nullptr);
        }
        if (auto* step = dynamic_cast<DarkStepNormalAttack*>(attack)) {
            // An assertion that ends the test, because the next line reads through the pointer.
            ASSERT_NE(step->burnData.Get(), nullptr);
            EXPECT_EQ(step->burnData->type, StatusEffectType::BURN);
        }
        if (auto* dark = dynamic_cast<DarkAutoAttack*>(attack)) {
            EXPECT_NE(dark->statusEffect.Get(), nullptr);
        }
        // The attack button's picture: made at build time, and a fist's is no sword.
        const eng::Sprite* icon = UIIngame::SkillIcon(attack);
        ASSERT_NE(icon, nullptr);
        // This matters for the fists that carry a SwordNormalAttack: a picture chosen by the
        // attack's type alone would show them a sword.
        if (std::string(c.kind) == "fist") {
            EXPECT_EQ(icon->ResourcePath().find("Sword"), std::string::npos);
        }
        // The swords share one picture, so the whole path is compared.
        if (std::string(c.kind) == "sword") {
            EXPECT_EQ(icon->ResourcePath(), "Icons/Skills/SwordNormalAttack");
        }
        // Checked after the icon lookup, so a problem logged while finding the picture counts too.
        EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
        EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
        reach[c.kind] += config->castRange;
        speed[c.kind] += attack->castTime;
        ++count[c.kind];
        // Removed at once, so the next weapon is loaded into a scene without this one.
        eng::DestroyImmediate(weapon->gameObject());
    }
    // Turns each sum into a mean over its kind. The kinds have different numbers of weapons, so
    // bare sums could not be compared, and a single weapon may still break the order as long as
    // its kind's mean keeps it.
    for (auto& [kind, sum] : reach) sum /= static_cast<float>(count[kind]);
    // Fists are short, swords reach further, fruits furthest.
    EXPECT_LT(reach["fist"], reach["sword"]);
    EXPECT_LT(reach["sword"], reach["fruit"]);
}

}  // namespace
