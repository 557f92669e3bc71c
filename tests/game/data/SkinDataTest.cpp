/*
 * Checks how a skin finds its price in the settings asset and how its bonuses become labelled
 * lines. The fixture writes a settings asset without fields, so values start at their defaults.
 * The price tests then change the loaded instance or swap the file before asking for the price.
 * The line and label tests need no settings values.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/DataFolder.h"
#include "game/data/SkinData.h"
#include "game/framework/GameSettings.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

class SkinDataTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {}})");
    }
};

TEST_F(SkinDataTest, PriceIsTheGroupValueOfTheSettings) {
    ASSERT_NE(Orvik::GameSettings::Instance(), nullptr);
    Orvik::GameSettings::Instance()->multiplier_skin_group_2 = 7;
    struct Case {
        int group, price;
    };
    // The enum value is one below the number in the setting's name, so group 1 reads
    // multiplier_skin_group_2 and costs the 7 set above. Group 6 keeps its default of 150, while 9
    // and -1 fall back to 1.
    for (Case c : {Case{6, 150}, Case{1, 7}, Case{9, 1}, Case{-1, 1}}) {
        SkinData skin;
        skin.skinGroup = static_cast<SkinGroup>(c.group);
        EXPECT_EQ(skin.Price(), c.price) << c.group;
    }
}

TEST_F(SkinDataTest, WithoutASettingsAssetTheSettingsDefaultsPriceItAndNoPriceIsNegative) {
    // SetUp has already written the asset, so it must go before the first call to Instance() in
    // this test.
    std::filesystem::remove(assets / "Resources/GameSettings.json");
    ASSERT_EQ(Orvik::GameSettings::Instance(), nullptr);
    struct Case {
        int group, price;
    };
    for (Case c : {Case{0, 1}, Case{5, 8}, Case{6, 150}, Case{9, 1}}) {
        SkinData skin;
        skin.skinGroup = static_cast<SkinGroup>(c.group);
        EXPECT_EQ(skin.Price(), c.price) << c.group;
    }
    WriteAsset("Resources/GameSettings.json",
               R"({"type": "Orvik.GameSettings", "fields": {"multiplier_skin_group_3": -20}})");
    // The earlier failed lookup is not remembered: an asset written afterwards is found.
    ASSERT_NE(Orvik::GameSettings::Instance(), nullptr);
    SkinData skin;
    skin.skinGroup = SkinGroup::Group3;
    // The setting of -20 is raised to 0, not passed on as a negative price.
    EXPECT_EQ(skin.Price(), 0);
}

TEST_F(SkinDataTest, StatLinesOnlyForBonusesAboveZeroInFixedOrder) {
    SkinData skin;
    EXPECT_TRUE(skin.GetAbilityInfos().empty());
    // The bonuses are set in another order than the lines appear in, which shows that the order is
    // fixed by the skin. The sword's -3 gives no line until it becomes 10.
    skin.fruitBonus = 4;
    skin.meleeBonus = 2;
    skin.swordBonus = -3;
    EXPECT_EQ(skin.GetAbilityInfos(), (std::vector<AbilityInfo>{{"Melee", "+2"}, {"Kelvo Fruit", "+4"}}));
    skin.defenseBonus = 1;
    skin.swordBonus = 10;
    EXPECT_EQ(skin.GetAbilityInfos(),
              (std::vector<AbilityInfo>{
                  {"Melee", "+2"}, {"Defense", "+1"}, {"Sword", "+10"}, {"Kelvo Fruit", "+4"}}));
}

TEST(SkinLineLabels, EachFixedKeyNamesItsTextAndAnyOtherTheFruit) {
    // No language manager runs here, so the text id's key stands for the text.
    struct Case {
        const char* key;
        const char* text;
    };
    for (Case c : {Case{"Melee", "melee"}, Case{"Defense", "defense"}, Case{"Sword", "sword"},
                   Case{"Kelvo Fruit", "kelvo_fruit"}, Case{"anything", "kelvo_fruit"}})
        EXPECT_EQ((AbilityInfo{c.key, "+1"}).abilityTranslate(), c.text) << c.key;
}

}  // namespace
