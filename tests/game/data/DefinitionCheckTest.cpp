/*
 * Checks that faulty numbers, ids and drop rows in definition files are caught at load, reported
 * with file, entry and field, and replaced or dropped so that the object is still usable. Most
 * tests write a small faulty file, load it, then compare both the mended object and the error log.
 * The log is cleared between cases so that one case cannot pass on another's message. One test
 * loads the shipped definitions instead and expects no errors, and the last checks the text lines
 * made from an accessory's bonuses, with no engine running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/data/AccessoryData.h"
#include "game/data/DefinitionCheck.h"
#include "game/data/MonsterStat.h"
#include "game/data/OfflineNotificationData.h"
#include "game/data/SkillConfig.h"
#include "game/data/SkinData.h"
#include "support/EngineFixture.h"

namespace {

class DefinitionLoadChecks : public EngineTest {};

TEST_F(DefinitionLoadChecks, ADropTableWithoutPositiveWeightIsRefusedWhenItLoads) {
    struct Case {
        const char* name;
        const char* rows;
        // Zero also means that the fault line is expected, as the log check below reads it that
        // way.
        size_t rowsKept;
    };
    // The sum decides, not the single row: 0 + 0 and -1 + -2 are refused and the whole table is
    // emptied, while 0 + 0.5 passes and keeps even its zero-weight row. The rows within a case
    // differ in item kind or amounts, so the rule against repeated rows stays out of it.
    const Case cases[] = {
        {"Zero",
         R"({"dropChance": 0, "minAmount": 1, "maxAmount": 1}, {"itemType": "SWORD", "dropChance": 0, "minAmount": 1, "maxAmount": 1})",
         0},
        {"Negative",
         R"({"dropChance": -1, "minAmount": 1, "maxAmount": 1}, {"itemType": "SWORD", "dropChance": -2, "minAmount": 1, "maxAmount": 1})",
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
        // A refused table does not refuse the monster: the load still returns the object, just
        // with nothing to drop.
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->dropChances.size(), c.rowsKept);
        const std::string fault = std::string("Resources/Monsters/") + c.name + ".json (monster \"" + c.name +
                                  "\"): the dropChances weights must sum above zero";
        // Compared both ways: the line must appear when the table is refused and must be absent
        // when it is kept.
        EXPECT_EQ(log.ContainsAt(eng::LogLevel::Error, fault), c.rowsKept == 0);
    }
}

TEST_F(DefinitionLoadChecks, ADropRowWhoseAmountCanBeZeroIsRefusedWhenItLoads) {
    struct Case {
        int minAmount, maxAmount;
        bool kept;
    };
    // A row is kept when its minimum is at least 1 and its maximum is not below its minimum. 0 to
    // 3 is refused although it could give 3, because it could also give 0; 3 to 2 is refused as an
    // empty range.
    const Case cases[] = {{0, 0, false}, {0, 3, false}, {-1, 2, false},
                          {3, 2, false}, {1, 1, true},  {2, 5, true}};
    for (const Case& c : cases) {
        // The amounts make the name unique, for example Amount0_3. A loaded asset is shared by
        // path, so reusing one name within the same runtime would hand back the previous case's
        // monster.
        const std::string name = "Amount" + std::to_string(c.minAmount) + "_" + std::to_string(c.maxAmount);
        SCOPED_TRACE(name);
        log.Clear();
        // The first row is sound in each case. It keeps the weights above zero when the second row
        // is dropped, so only the amount rule is tested, and the fault has to name index 1.
        WriteAsset(
            "Resources/Monsters/" + name + ".json",
            R"({"type": "MonsterStat", "fields": {"monterName": ")" + name +
                R"(", "dropChances": [{"dropChance": 1, "minAmount": 1, "maxAmount": 1}, {"itemType": "SWORD", "dropChance": 1, "minAmount": )" +
                std::to_string(c.minAmount) + R"(, "maxAmount": )" + std::to_string(c.maxAmount) + "}]}}");
        auto* monster = eng::Resources::Load<MonsterStat>("Monsters/" + name);
        ASSERT_NE(monster, nullptr);
        // Only the faulty row goes; the sound one beside it stays.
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
    // A refused field keeps its default. Comparing with a fresh MonsterStat avoids writing that
    // default down here.
    EXPECT_EQ(crab->localizationMonterName, MonsterStat{}.localizationMonterName);

    WriteAsset("Resources/Notices.json", R"({"type": "OfflineNotificationData", "fields": {
        "freeGemNotificationData": [{"title": "Gems", "titleLanguageIndex": "loading"}]}})");
    auto* notices = eng::Resources::Load<OfflineNotificationData>("Notices");
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(notices->freeGemNotificationData.size(), 1u);
    // The loader would refuse 9000, so it is put in after loading and the check is called by hand.
    notices->freeGemNotificationData[0].textLanguageIndex = static_cast<LanguageantIndex>(9000);
    // The whole list is compared, so the valid title id "loading" in the same entry must not be
    // reported.
    EXPECT_EQ(DefinitionCheck::CheckNotifications(*notices),
              std::vector<std::string>{
                  "Resources/Notices.json (freeGemNotificationData[0]): textLanguageIndex 9000 "
                  "is not a known text id"});
}

// Numbers an author can get wrong in a way that breaks play: each is refused
// when the definition loads, with a line naming file, entry and field, and the
// value the game goes on with.
TEST_F(DefinitionLoadChecks, NumbersThatBreakPlayAreRefusedWithFileEntryAndField) {
    struct Case {
        const char* file;  // under Resources/
        const char* json;
        const char* fault;  // empty: the entry loads without a fault
        // Tells whether the loaded object holds the value the game goes on with. A null function
        // skips that check, as for the empty monster name, which is reported but not replaced.
        std::function<bool(eng::Object*)> mended;
    };
    // Wraps a test on a SkillConfig so that it fits the table's common signature. The cast result
    // is used without a null check, so these rows must have the type SkillConfig.
    auto skill = [](auto test) {
        return [test](eng::Object* o) { return test(*dynamic_cast<SkillConfig*>(o)); };
    };
    // Limits differ in whether the bound itself is allowed. A coolDown must be above -1, so -1 is
    // refused but -0.3 stays; a defence must be below 1, so 1 is refused. Ghost is listed twice
    // because one load reports two faults and each row checks one of them. Miser's maximum of 5 is
    // raised to its minimum of 10. In Twice, row 2 equals row 0 and goes; row 1 differs in item
    // kind and row 3 in amounts, so three of four remain.
    const Case cases[] = {
        {"Skills/Hit", R"({"type": "SkillConfig", "fields": {"skillName": "Hit", "percentDamage": -1}})",
         "Resources/Skills/Hit.json (skill \"Hit\"): percentDamage -1 is below 0; 0 is used",
         skill([](SkillConfig& c) { return c.percentDamage == 0; })},
        {"Skills/Mana", R"({"type": "SkillConfig", "fields": {"skillName": "Mana", "manaCost": -1}})",
         "Resources/Skills/Mana.json (skill \"Mana\"): manaCost -1 is below 0; 0 is used",
         skill([](SkillConfig& c) { return c.manaCost == 0; })},
        {"Skills/Wait", R"({"type": "SkillConfig", "fields": {"skillName": "Wait", "coolDown": -1}})",
         "Resources/Skills/Wait.json (skill \"Wait\"): coolDown -1 is not above -1; 0 is used",
         skill([](SkillConfig& c) { return c.coolDown == 0; })},
        {"Skills/Reach", R"({"type": "SkillConfig", "fields": {"skillName": "Reach", "castRange": -1}})",
         "Resources/Skills/Reach.json (skill \"Reach\"): castRange -1 is below 0; 0 is used",
         skill([](SkillConfig& c) { return c.castRange == 0; })},
        // A normal attack's negative coolDown is its speed.
        {"Skills/Jab",
         R"({"type": "SkillConfig", "fields": {"skillName": "Jab", "coolDown": -0.3, "castRange": 2}})", "",
         skill([](SkillConfig& c) { return c.coolDown == -0.3f; })},
        {"Skins/Dim", R"({"type": "SkinData", "fields": {"skinName": "Dim", "meleeBonus": -1}})",
         "Resources/Skins/Dim.json (skin \"Dim\"): meleeBonus -1 is below 0; 0 is used",
         [](eng::Object* o) { return dynamic_cast<SkinData*>(o)->meleeBonus == 0; }},
        {"Items/Cheap", R"({"type": "ItemData", "fields": {"itemName": "Cheap", "sellPrice": -1}})",
         "Resources/Items/Cheap.json (item \"Cheap\"): sellPrice -1 is below 0; 0 is used",
         [](eng::Object* o) { return dynamic_cast<ItemData*>(o)->sellPrice == 0; }},
        {"Items/Free", R"({"type": "ItemData", "fields": {"itemName": "Free", "price": -1}})",
         "Resources/Items/Free.json (item \"Free\"): price -1 is below 0; 0 is used",
         [](eng::Object* o) { return dynamic_cast<ItemData*>(o)->price == 0; }},
        {"Items/Wall",
         R"({"type": "AccessoryData", "fields": {"itemName": "Wall", "defenseAgainstAttack": 1}})",
         "Resources/Items/Wall.json (item \"Wall\"): defenseAgainstAttack 1 is not below 1; 0 is used",
         [](eng::Object* o) { return dynamic_cast<AccessoryData*>(o)->defenseAgainstAttack == 0; }},
        {"Monsters/Blank", R"({"type": "MonsterStat", "fields": {}})",
         "Resources/Monsters/Blank.json (monster \"\"): monterName is empty", nullptr},
        {"Monsters/Ghost",
         R"({"type": "MonsterStat", "fields": {"monterName": "Ghost", "baseHealth": -1, "respawnTime": 0}})",
         "Resources/Monsters/Ghost.json (monster \"Ghost\"): baseHealth -1 is below 1; 100 is used",
         [](eng::Object* o) { return dynamic_cast<MonsterStat*>(o)->baseHealth == 100; }},
        {"Monsters/Ghost",
         R"({"type": "MonsterStat", "fields": {"monterName": "Ghost", "baseHealth": -1, "respawnTime": 0}})",
         "Resources/Monsters/Ghost.json (monster \"Ghost\"): respawnTime 0 is not above 0; 10 is used",
         [](eng::Object* o) { return dynamic_cast<MonsterStat*>(o)->respawnTime == 10; }},
        {"Monsters/Miser",
         R"({"type": "MonsterStat", "fields": {"monterName": "Miser", "minRewardGold": 10, "maxRewardGold": 5}})",
         "Resources/Monsters/Miser.json (monster \"Miser\"): maxRewardGold 5 is below minRewardGold 10; "
         "10 is used",
         [](eng::Object* o) { return dynamic_cast<MonsterStat*>(o)->maxRewardGold == 10; }},
        {"Monsters/Twice", R"({"type": "MonsterStat", "fields": {"monterName": "Twice", "dropChances": [
            {"rarity": "RARE", "itemType": "SWORD", "minAmount": 1, "maxAmount": 1, "dropChance": 1},
            {"rarity": "RARE", "itemType": "FRUIT", "minAmount": 1, "maxAmount": 1, "dropChance": 1},
            {"rarity": "RARE", "itemType": "SWORD", "minAmount": 1, "maxAmount": 1, "dropChance": 1},
            {"rarity": "RARE", "itemType": "SWORD", "minAmount": 2, "maxAmount": 3, "dropChance": 1}]}})",
         "Resources/Monsters/Twice.json (monster \"Twice\"): dropChances[2] repeats dropChances[0]; the row "
         "is dropped",
         [](eng::Object* o) { return dynamic_cast<MonsterStat*>(o)->dropChances.size() == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        // Without a new runtime the second Ghost row would get the object already loaded, and no
        // fault would be logged after the clear. Resetting first also matters: assigning alone
        // would build the new runtime while the old one still exists.
        rt.reset();  // each case loads its file afresh
        rt = std::make_unique<eng::Runtime>();
        // The new runtime does not know the fixture's folder, so it has to be set again before
        // anything is loaded.
        rt->SetAssetsDir(assets.string());
        WriteAsset(std::string("Resources/") + c.file + ".json", c.json);
        // Unlike the typed Load, this takes the path with Resources/ and returns the base type,
        // which lets one loop serve skills, skins, items and monsters.
        eng::Object* loaded = eng::Resources::LoadObject(std::string("Resources/") + c.file);
        ASSERT_NE(loaded, nullptr);
        // A row without a fault demands a log free of errors. The other rows only ask that their
        // own line is there, since a file such as Ghost logs more than one.
        if (*c.fault == '\0') {
            EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
        } else {
            EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, c.fault))
                << ::testing::PrintToString(log.Lines(eng::LogLevel::Error));
        }
        if (c.mended) {
            EXPECT_TRUE(c.mended(loaded));
        }
    }
}

// Every shipped definition, clip and controller passes the checks it gets at
// load: a row the item set, the island generator or a skill table writes
// wrong fails here first.
TEST_F(DefinitionLoadChecks, EveryShippedDefinitionLoadsWithoutAFault) {
    // The real asset folder takes the place of the fixture's own. The generated folder is added
    // for lookups, but the walk below lists files from the asset folder alone.
    rt->SetAssetsDir(GameApp::AssetsDir());
    rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    const std::filesystem::path root = std::filesystem::path(GameApp::AssetsDir());
    int loaded = 0;
    // Only files whose "type" is listed here are loaded. A new definition type that gets checks at
    // load must be added, or its shipped files are passed over.
    const std::set<std::string> checked = {"SkillConfig",   "ItemData",          "WeaponData",
                                           "AccessoryData", "SkinData",          "MonsterStat",
                                           "AnimationClip", "AnimatorController"};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns exceptions off: text that does not parse gives a value that is
        // not an object. Its type is then empty and the file is skipped, just like a template,
        // which has no "type".
        const eng::Json json = eng::Json::parse(in, nullptr, false);
        const std::string type = json.is_object() ? json.value("type", "") : "";
        if (checked.count(type) == 0) continue;
        // Turns the file's place into an asset path: Resources/Monsters/Crab.json below the root
        // becomes Resources/Monsters/Crab, with forward slashes on each platform.
        std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        EXPECT_NE(eng::Resources::LoadObject(path), nullptr) << path;
        ++loaded;
    }
    // Keeps the test from passing when the folder is empty or no file matches.
    EXPECT_GT(loaded, 0);
    // Looked at once after the loop, so a failure prints the faults of all files together.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
}

// Health is shown as a plain number and the other bonuses here as percentages: 0.1 becomes +10%,
// and 0.125 keeps its half as +12.5%. Fields left at their defaults give no line. The lists are
// compared in order, so moving a line on the card changes the expected result.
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
