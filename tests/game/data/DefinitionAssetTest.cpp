#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/data/MonsterStat.h"
#include "game/data/SkillConfig.h"
#include "game/data/StoreData.h"
#include "support/EngineFixture.h"

namespace {

class DefinitionAssets : public EngineTest {};

TEST_F(DefinitionAssets, MonsterLoadsItsFieldsAndKeepsDefaultsForTheRest) {
    WriteAsset("Resources/Monsters/Crab.json", R"({"type": "MonsterStat", "fields": {
        "monterName": "Crab", "localizationMonterName": "flame_name", "baseHealth": 250,
        "dropChances": [{"rarity": "RARE", "itemType": "FLAG", "minAmount": 1, "maxAmount": 3,
                         "dropChance": 0.5}]}})");
    auto* crab = eng::Resources::Load<MonsterStat>("Monsters/Crab");
    ASSERT_NE(crab, nullptr);
    EXPECT_EQ(crab->monterName, "Crab");
    EXPECT_EQ(crab->localizationMonterName, LanguageantIndex::flame_name);
    EXPECT_EQ(crab->baseHealth, 250);
    EXPECT_EQ(crab->level, 1);
    EXPECT_EQ(crab->respawnTime, 10);
    EXPECT_EQ(crab->deathTime, 30);
    EXPECT_EQ(crab->inHungryHealthRecoveryRate, 0.1f);
    ASSERT_EQ(crab->dropChances.size(), 1u);
    EXPECT_EQ(crab->dropChances[0].rarity, ItemRarity::RARE);
    EXPECT_EQ(crab->dropChances[0].itemType, ItemTab::FLAG);
    EXPECT_EQ(crab->GetDropItem(), crab->dropChances[0]);
}

TEST_F(DefinitionAssets, SkillAndStoreLoadByFieldName) {
    WriteAsset("Resources/SkillsData/Punch.json", R"({"type": "SkillConfig", "fields": {
        "skillName": "Punch", "levelUnlock": 3, "percentDamage": 1.25, "manaCost": 10,
        "coolDown": 2.5, "castRange": 4, "requireTarget": true}})");
    WriteAsset("Resources/Store.json", R"({"type": "StoreData", "fields": {
        "woodenChess": {"maxFreeInDay": 2, "freeDuration": 30, "currency": "GEM", "price": 50,
                        "commonProb": 60, "uncommonProb": 30, "rareProb": 9, "legendaryProb": 1},
        "gemPacks": [{"gemReceive": 5, "currency": "ADS", "maxFreeInDay": 3, "freeDuration": 10}],
        "goldPacks": [{"baseGoldReceive": 1.5, "currency": "GEM", "price": 20}]}})");
    auto* punch = eng::Resources::Load<SkillConfig>("SkillsData/Punch");
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(punch->levelUnlock, 3);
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

}  // namespace
