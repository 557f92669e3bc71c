/*
 * Pins the spelling of several shared enums, some of their numbers, and the exact value of
 * selected constants. The expected values are written as literals, so a changed enumerator or
 * constant fails here instead of moving along with the test. A template helper compares a table of
 * rows with the enum's reflection in both directions, and the tests supply the tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/AnimationKey.h"
#include "game/data/GameConfig.h"
#include "game/data/GameConstant.h"
#include "game/data/GameEnums.h"

namespace {

template <class E>
void ExpectNamesBothWays(std::initializer_list<std::pair<E, const char*>> rows) {
    // The size check makes a table exhaustive: an enumerator added without a row fails here even
    // if the listed rows still match.
    EXPECT_EQ(eng::EnumValues<E>().size(), rows.size());
    for (const auto& [value, name] : rows) {
        EXPECT_EQ(eng::EnumName(value), name);
        // The parse gives an optional, so an unknown name compares unequal to the value and is
        // reported without being dereferenced.
        EXPECT_EQ(eng::EnumParse<E>(name), value) << name;
    }
}

TEST(SharedEnums, NumbersAndNamesAsWritten) {
    ExpectNamesBothWays<ItemType>({{ItemType::FIGHTING, "FIGHTING"},
                                   {ItemType::FLAGMENT, "FLAGMENT"},
                                   {ItemType::SWORD, "SWORD"},
                                   {ItemType::FRUIT, "FRUIT"},
                                   {ItemType::HAT, "HAT"},
                                   {ItemType::COAT, "COAT"}});
    ExpectNamesBothWays<Currency>({{Currency::GOLD, "GOLD"}, {Currency::GEM, "GEM"}, {Currency::ADS, "ADS"}});
    ExpectNamesBothWays<StatCategory>({{StatCategory::BASE, "BASE"},
                                       {StatCategory::MELEE, "MELEE"},
                                       {StatCategory::DEFENSE, "DEFENSE"},
                                       {StatCategory::SWORD, "SWORD"},
                                       {StatCategory::KELVO_FRUIT, "KELVO_FRUIT"}});
    ExpectNamesBothWays<SpinnerType>(
        {{SpinnerType::GOLDEN_SPINNER, "GOLDEN_SPINNER"}, {SpinnerType::WOODEN_SPINNER, "WOODEN_SPINNER"}});
    ExpectNamesBothWays<SkinGroup>({{SkinGroup::Group1, "Group1"},
                                    {SkinGroup::Group2, "Group2"},
                                    {SkinGroup::Group3, "Group3"},
                                    {SkinGroup::Group4, "Group4"},
                                    {SkinGroup::Group5, "Group5"},
                                    {SkinGroup::Group6, "Group6"},
                                    {SkinGroup::Group7, "Group7"}});
    // The name tables do not fix numbers. ADS is 3 although Currency has three names, so its
    // values cannot be counted 0, 1, 2.
    EXPECT_EQ(static_cast<int>(Currency::ADS), 3);
    EXPECT_EQ(static_cast<int>(StatCategory::KELVO_FRUIT), 4);
    EXPECT_EQ(static_cast<int>(EquipmentPosition::CENTER), 8);
    EXPECT_EQ(static_cast<int>(RewardType::REMOVE_ADS), 5);
    EXPECT_EQ(static_cast<int>(ItemTab::FLAG), 5);
    EXPECT_EQ(static_cast<int>(TutorialStep::Done), 9);
    EXPECT_EQ(eng::EnumValues<TutorialStep>().size(), 10u);
    // Parsing goes by the exact enumerator, FLAGMENT, so the usual spelling gives an empty
    // optional.
    EXPECT_FALSE(eng::EnumParse<ItemType>("FRAGMENT").has_value());
}

TEST(ConstantTables, KeysKeepTheirOwnSpelling) {
    // EXPECT_STREQ compares characters, where EXPECT_EQ on two char pointers would compare
    // addresses. The text may differ from the constant's name, as IAR_DATA_KEY and "IRAData" do.
    EXPECT_STREQ(GameConstant::PLAYER_EXPERIENCE_KEY, "PlayerExpericence");
    EXPECT_STREQ(GameConstant::IAR_DATA_KEY, "IRAData");
    EXPECT_STREQ(GameConstant::FAKE_PLAYER_POOL, "FakePlayerEffect");
    EXPECT_STREQ(AnimationKey::STUN, "Stuning");
    EXPECT_EQ(GameConfig::bonusRemoveAdsTimePerPurchase, 1440);
    // Exact equality works because 0.75 has an exact float representation.
    EXPECT_EQ(GameConfig::attackToMoveRangeRatio, 0.75f);
}

}  // namespace
