/*
 * Checks that definition files in JSON turn into typed objects with the right field values. Each
 * test writes small files into the fixture's asset folder, loads them by path and compares the
 * fields, including nested objects, lists, enumerators and references to other assets. Files have
 * to be written before the load that reads them, whether that load asks for them directly or
 * reaches them through a reference.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/data/AccessoryData.h"
#include "game/data/DailyRewardData.h"
#include "game/data/FakePlayerData.h"
#include "game/data/MonsterStat.h"
#include "game/data/SkillConfig.h"
#include "game/data/StoreData.h"
#include "game/data/TreasureShopData.h"
#include "game/data/WeaponData.h"
#include "support/EngineFixture.h"

namespace {

class DefinitionAssets : public EngineTest {};

TEST_F(DefinitionAssets, MonsterLoadsItsFieldsAndKeepsDefaultsForTheRest) {
    // Enumerators are written by name, both the text id and the rarity and item kind inside the
    // drop row. The path given to Load below leaves out the leading Resources/ and the extension.
    WriteAsset("Resources/Monsters/Crab.json", R"({"type": "MonsterStat", "fields": {
        "monterName": "Crab", "localizationMonterName": "flame_name", "baseHealth": 250,
        "dropChances": [{"rarity": "RARE", "itemType": "FLAG", "minAmount": 1, "maxAmount": 3,
                         "dropChance": 0.5}]}})");
    auto* crab = eng::Resources::Load<MonsterStat>("Monsters/Crab");
    ASSERT_NE(crab, nullptr);
    EXPECT_EQ(crab->monterName, "Crab");
    EXPECT_EQ(crab->localizationMonterName, LanguageantIndex::flame_name);
    EXPECT_EQ(crab->baseHealth, 250);
    // From here to the recovery rate the file says nothing, so these are the defaults declared in
    // MonsterStat. Changing a default there means changing it here, and it changes each monster
    // file that leaves the field out.
    EXPECT_EQ(crab->level, 1);
    EXPECT_EQ(crab->respawnTime, 10);
    EXPECT_EQ(crab->deathTime, 30);
    EXPECT_EQ(crab->inHungryHealthRecoveryRate, 0.1f);
    ASSERT_EQ(crab->dropChances.size(), 1u);
    EXPECT_EQ(crab->dropChances[0].rarity, ItemRarity::RARE);
    EXPECT_EQ(crab->dropChances[0].itemType, ItemTab::FLAG);
    // dropChance is a weight among the rows, not a chance of getting anything at all: a lone row
    // at 0.5 is picked whatever the roll, so the test does not depend on luck.
    EXPECT_EQ(crab->GetDropItem(), crab->dropChances[0]);
}

TEST_F(DefinitionAssets, SkillAndStoreLoadByFieldName) {
    WriteAsset("Resources/SkillsData/Punch.json", R"({"type": "SkillConfig", "fields": {
        "skillName": "Punch", "levelUnlock": 3, "percentDamage": 1.25, "manaCost": 10,
        "coolDown": 2.5, "castRange": 4, "requireTarget": true}})");
    // woodenChess is a single nested object, while the packs are lists of objects. The gem pack
    // leaves out its price and the gold pack its free-use fields, as a row need only name the
    // fields it sets.
    WriteAsset("Resources/Store.json", R"({"type": "StoreData", "fields": {
        "woodenChess": {"maxFreeInDay": 2, "freeDuration": 30, "currency": "GEM", "price": 50,
                        "commonProb": 60, "uncommonProb": 30, "rareProb": 9, "legendaryProb": 1},
        "gemPacks": [{"gemReceive": 5, "currency": "ADS", "maxFreeInDay": 3, "freeDuration": 10}],
        "goldPacks": [{"baseGoldReceive": 1.5, "currency": "GEM", "price": 20}]}})");
    auto* punch = eng::Resources::Load<SkillConfig>("SkillsData/Punch");
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(punch->levelUnlock, 3);
    // Exact comparison works here because 1.25, 2.5 and 1.5 have exact binary forms. Values such
    // as 0.2 elsewhere in this file are compared with a float literal, so both sides round alike.
    EXPECT_EQ(punch->percentDamage, 1.25f);
    EXPECT_EQ(punch->coolDown, 2.5f);
    EXPECT_TRUE(punch->requireTarget);
    auto* store = eng::Resources::Load<StoreData>("Store");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->woodenChess.currency, Currency::GEM);
    EXPECT_EQ(store->woodenChess.rareProb, 9);
    ASSERT_EQ(store->gemPacks.size(), 1u);
    EXPECT_EQ(store->gemPacks[0].currency, Currency::ADS);
    ASSERT_EQ(store->goldPacks.size(), 1u);
    EXPECT_EQ(store->goldPacks[0].baseGoldReceive, 1.5f);
}

TEST_F(DefinitionAssets, ItemKindsRewardsAndRivalLooksLoadWithTheirReferences) {
    // The files build on each other: the weapon points at this controller, the accessory at the
    // model, and the rival looks at both items. References use the full path from the asset root,
    // with Resources/ but without .json.
    WriteAsset("Resources/Controllers/Fists.json", R"({"type": "AnimatorController", "fields": {
        "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]}})");
    // A model is a template and not a typed definition, so it has no "type" or "fields". The name
    // checked through modelItem below is the one given inside the template.
    WriteAsset("Resources/Models/Cap.json", R"({"template": {"name": "Cap", "components": []}})");
    WriteAsset("Resources/Items/Cap.json", R"({"type": "AccessoryData", "fields": {
        "itemName": "Cap", "itemType": "HAT", "modelItem": {"asset": "Resources/Models/Cap"},
        "healthMaxBonus": 50, "defenseAgainstMeleeAttack": 0.2}})");
    WriteAsset("Resources/Items/Combat.json", R"({"type": "WeaponData", "fields": {
        "itemName": "Combat", "controllers": [{"asset": "Resources/Controllers/Fists"}]}})");
    WriteAsset("Resources/Daily.json", R"({"type": "DailyRewardData", "fields": {"data": [
        {"day": 1, "isFree": true, "slots": [{"type": "GOLD", "text": "500"}]}]}})");
    WriteAsset("Resources/Treasure.json", R"({"type": "TreasureShopData", "fields": {"data": [
        {"reward": {"type": "REMOVE_ADS", "text": "24h"}, "isConsumable": true, "price": 3}]}})");
    WriteAsset("Resources/Rivals.json", R"({"type": "FakePlayerData", "fields": {
        "hats": [{"asset": "Resources/Items/Cap"}], "weapon": [{"asset": "Resources/Items/Combat"}],
        "playerNames": ["Rook", "Tide"], "numOfPlayer": 2, "minLevel": 3, "maxLevel": 9}})");

    auto* cap = eng::Resources::Load<AccessoryData>("Items/Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->healthMaxBonus, 50);
    EXPECT_EQ(cap->defenseAgainstMeleeAttack, 0.2f);
    ASSERT_TRUE(cap->modelItem);
    EXPECT_EQ(cap->modelItem->name(), "Cap");
    auto* combat = eng::Resources::Load<WeaponData>("Items/Combat");
    ASSERT_NE(combat, nullptr);
    ASSERT_EQ(combat->controllers.size(), 1u);
    // A reference tests true only when it leads to an object, so this shows that the controller
    // was found and not merely that the list has an entry.
    EXPECT_TRUE(combat->controllers[0]);
    auto* daily = eng::Resources::Load<DailyRewardData>("Daily");
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->data.size(), 1u);
    EXPECT_TRUE(daily->data[0].isFree);
    EXPECT_EQ(daily->data[0].slots[0].text, "500");
    auto* treasure = eng::Resources::Load<TreasureShopData>("Treasure");
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->data[0].reward.type, RewardType::REMOVE_ADS);
    auto* rivals = eng::Resources::Load<FakePlayerData>("Rivals");
    ASSERT_NE(rivals, nullptr);
    // Pointer equality, not equal content: the reference must lead to the very object that Load
    // returned for the same path. Code that compares items by pointer depends on this sharing of
    // one object per asset.
    EXPECT_EQ(rivals->hats[0].Get(), cap);
    EXPECT_EQ(rivals->weapon[0].Get(), combat);
    EXPECT_EQ(rivals->playerNames, (std::vector<std::string>{"Rook", "Tide"}));
    // An empty error log covers what is not compared above: each of the seven files and the
    // references between them must load without a complaint.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
