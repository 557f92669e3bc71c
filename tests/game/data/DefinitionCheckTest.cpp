#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/data/AccessoryData.h"
#include "game/data/DefinitionCheck.h"
#include "game/data/MonsterStat.h"
#include "game/data/OfflineNotificationData.h"
#include "support/EngineFixture.h"

namespace {

class DefinitionLoadChecks : public EngineTest {};

TEST_F(DefinitionLoadChecks, ADropTableWithoutPositiveWeightIsRefusedWhenItLoads) {
    struct Case {
        const char* name;
        const char* rows;
        size_t rowsKept;
    };
    const Case cases[] = {
        {"Zero",
         R"({"dropChance": 0, "minAmount": 1, "maxAmount": 1}, {"dropChance": 0, "minAmount": 1, "maxAmount": 1})",
         0},
        {"Negative",
         R"({"dropChance": 1, "minAmount": 1, "maxAmount": 1}, {"dropChance": -2, "minAmount": 1, "maxAmount": 1})",
         0},
        {"Good",
         R"({"dropChance": 0, "minAmount": 1, "maxAmount": 1}, {"dropChance": 0.5, "minAmount": 1, "maxAmount": 2})",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        WriteAsset(std::string("Resources/Monsters/") + c.name + ".json",
                   std::string(R"({"type": "MonsterStat", "fields": {"monterName": ")") + c.name +
                       R"(", "dropChances": [)" + c.rows + "]}}");
        auto* monster = eng::Resources::Load<MonsterStat>(std::string("Monsters/") + c.name);
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->dropChances.size(), c.rowsKept);
        const std::string fault = std::string("Resources/Monsters/") + c.name + ".json (monster \"" + c.name +
                                  "\"): the dropChances weights must sum above zero";
        EXPECT_EQ(log.ContainsAt(eng::LogLevel::Error, fault), c.rowsKept == 0);
    }
}

TEST_F(DefinitionLoadChecks, ADropRowWhoseAmountCanBeZeroIsRefusedWhenItLoads) {
    struct Case {
        int minAmount, maxAmount;
        bool kept;
    };
    const Case cases[] = {{0, 0, false}, {0, 3, false}, {-1, 2, false},
                          {3, 2, false}, {1, 1, true},  {2, 5, true}};
    for (const Case& c : cases) {
        const std::string name = "Amount" + std::to_string(c.minAmount) + "_" + std::to_string(c.maxAmount);
        SCOPED_TRACE(name);
        log.Clear();
        WriteAsset(
            "Resources/Monsters/" + name + ".json",
            R"({"type": "MonsterStat", "fields": {"monterName": ")" + name +
                R"(", "dropChances": [{"dropChance": 1, "minAmount": 1, "maxAmount": 1}, {"dropChance": 1, "minAmount": )" +
                std::to_string(c.minAmount) + R"(, "maxAmount": )" + std::to_string(c.maxAmount) + "}]}}");
        auto* monster = eng::Resources::Load<MonsterStat>("Monsters/" + name);
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->dropChances.size(), c.kept ? 2u : 1u);
        const std::string fault = "Resources/Monsters/" + name + ".json (monster \"" + name +
                                  "\"): dropChances[1] has the amount range " + std::to_string(c.minAmount) +
                                  " to " + std::to_string(c.maxAmount) +
                                  ", which can give nothing; the row is dropped";
        EXPECT_EQ(log.ContainsAt(eng::LogLevel::Error, fault), !c.kept);
    }
}

// The loader refuses a text id the enumeration does not list, naming the file
// and the field; the check still names one that code put in.
TEST_F(DefinitionLoadChecks, UnknownTextIdsAreNamedWithTheirEntry) {
    WriteAsset(
        "Resources/Monsters/Crab.json",
        R"({"type": "MonsterStat", "fields": {"monterName": "Crab", "localizationMonterName": 70000}})");
    auto* crab = eng::Resources::Load<MonsterStat>("Monsters/Crab");
    ASSERT_NE(crab, nullptr);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "Resources/Monsters/Crab: field \"localizationMonterName\" "
                               "has 70000, not one of its enumerators"));
    EXPECT_EQ(crab->localizationMonterName, MonsterStat{}.localizationMonterName);

    WriteAsset("Resources/Notices.json", R"({"type": "OfflineNotificationData", "fields": {
        "freeGemNotificationData": [{"title": "Gems", "titleLanguageIndex": "loading"}]}})");
    auto* notices = eng::Resources::Load<OfflineNotificationData>("Notices");
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(notices->freeGemNotificationData.size(), 1u);
    notices->freeGemNotificationData[0].textLanguageIndex = static_cast<LanguageantIndex>(9000);
    EXPECT_EQ(DefinitionCheck::CheckNotifications(*notices),
              std::vector<std::string>{
                  "Resources/Notices.json (freeGemNotificationData[0]): textLanguageIndex 9000 "
                  "is not a known text id"});
}

TEST(AccessoryLines, OnlyBonusesAboveZeroInCardOrder) {
    AccessoryData coat;
    coat.healthMaxBonus = 50;
    coat.movementSpeedBonus = 0.1f;
    EXPECT_EQ(coat.GetAbilityInfos(), (std::vector<AbilityInfo>{{"health", "+50"}, {"move_speed", "+10%"}}));
    AccessoryData hat;
    hat.defenseAgainstFruitAttack = 0.3f;  // no line of its own
    hat.damageBonus = 0.125f;
    hat.reduceMeleeCoolDown = 0.15f;
    EXPECT_EQ(hat.GetAbilityInfos(),
              (std::vector<AbilityInfo>{{"damage", "+12.5%"}, {"reduce_melee_cooldown", "+15%"}}));
}

}  // namespace
