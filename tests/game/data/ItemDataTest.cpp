/*
 * Checks how an item's price follows from its rarity and the settings' factors, which text ids its
 * rarity and type give, and how a tab filters a list of items. The fixture writes a settings asset
 * without fields before a test asks for the GameSettings instance. The price tests then change
 * factors on that shared object, so each case sets the factor it depends on before reading a
 * price.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/storage/DataFolder.h"
#include "game/data/ItemData.h"
#include "game/framework/GameSettings.h"
#include "game/framework/Utils.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// Some error line names the field (whichever layer refused the value).
bool ErrorNames(const eng::LogCapture& log, const std::string& field) {
    // A plain substring search over error lines, so the rest of the wording is free to change.
    for (const std::string& line : log.Lines(eng::LogLevel::Error))
        if (line.find(field) != std::string::npos) return true;
    return false;
}

class ItemDataTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        // The asset has to be there before the first call of Instance() in a test body.
        WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {}})");
    }
};

TEST_F(ItemDataTest, PriceIsTheRarityFactorTimesThePriceTruncated) {
    struct Case {
        ItemRarity rarity;
        float factor;
        int32_t price, expected;
    };
    Orvik::GameSettings* s = Orvik::GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    // Truncation shows where rounding would differ: 1.5 x 101 is 151.5 and gives 151, 0.99 x 101
    // is 99.99 and gives 99, 0.5 x 3 gives 1. Rarity 7 matches no factor, so 40 stays 40 although
    // the factors are all 3.
    for (Case c : {Case{ItemRarity::RARE, 1.5f, 101, 151}, Case{ItemRarity::RARE, 0.99f, 101, 99},
                   Case{ItemRarity::COMMON, 2.0f, 7, 14}, Case{ItemRarity::LEGENDARY, 0.5f, 3, 1},
                   Case{static_cast<ItemRarity>(7), 3.0f, 40, 40}}) {
        // With the same value in the four factors, a case tests the arithmetic for its rarity, not
        // which factor that rarity selects.
        s->multiplier_price_item_common = s->multiplier_price_item_uncommon = s->multiplier_price_item_rare =
            s->multiplier_price_item_legendary = c.factor;
        ItemData item;
        item.rarity = c.rarity;
        item.SetPrice(c.price);
        EXPECT_EQ(item.Price(), c.expected) << c.factor << " x " << c.price;
    }
}

TEST_F(ItemDataTest, PricesAtTheEdgesSaturateAndNeverGoNegativeAndNonFiniteFactorsAreRefused) {
    struct Case {
        const char* factor;  // as remote configuration sends it
        int32_t price, expected;
        bool refused;
    };
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    Orvik::GameSettings* s = Orvik::GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    // The product is held between 0 and 2147483647: 1.5 x 2000000000 is 3000000000 and ends at the
    // top, while -1 x 101 and 1 x -5 end at 0. The last three factors are refused, 1e39 because it
    // exceeds the largest float, so the factor of 1 stays and the price remains 101.
    for (Case c : {Case{"2e9", 101, kTop, false}, Case{"1e6", 101, 101'000'000, false},
                   Case{"1e6", 2'000'000'000, kTop, false}, Case{"-1", 101, 0, false},
                   Case{"-1e6", 2'000'000'000, 0, false}, Case{"1", 2'000'000'000, 2'000'000'000, false},
                   Case{"1.5", 2'000'000'000, kTop, false}, Case{"1", -5, 0, false},
                   Case{"\"Infinity\"", 101, 101, true}, Case{"\"-Infinity\"", 101, 101, true},
                   Case{"1e39", 101, 101, true}}) {
        SCOPED_TRACE(std::string(c.factor) + " x " + std::to_string(c.price));
        // A known factor is put in place first, so a refused value leaves 1 behind and not the
        // previous case's factor. Clearing the log keeps earlier errors from counting for this
        // case.
        s->multiplier_price_item_legendary = 1;
        log.Clear();
        // The return value and the error log have to agree: a refusal returns false and logs the
        // field's name, an accepted value logs no error naming it.
        EXPECT_EQ(s->SetField("multiplier_price_item_legendary", eng::Json::parse(c.factor)), !c.refused);
        EXPECT_EQ(ErrorNames(log, "multiplier_price_item_legendary"), c.refused);
        ItemData item;
        item.rarity = ItemRarity::LEGENDARY;
        item.SetPrice(c.price);
        EXPECT_EQ(item.Price(), c.expected);
    }
    // Set by code rather than through the settings: still a price the wallet can take.
    ItemData item;
    item.rarity = ItemRarity::COMMON;
    item.SetPrice(101);
    // The price is worked out when it is read, so changing the factor after SetPrice still takes
    // effect. Infinity has to become the top value and NaN 0, since converting either straight to
    // an integer is undefined in C++.
    s->multiplier_price_item_common = std::numeric_limits<float>::infinity();
    EXPECT_EQ(item.Price(), kTop);
    s->multiplier_price_item_common = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(item.Price(), 0);
}

TEST_F(ItemDataTest, TextIdsOfRarityAndType) {
    struct Case {
        int value;
        int rarityId, typeId;
    };
    // One number is cast to both enums. Rarities 0 to 3 give 327 to 330, and the values 4, 5 and
    // -1 fall back to 327. Types do not follow a single run: 0, 1 and 2 give 8, 7 and 9, then 3 to
    // 5 give 331 to 333, and -1 falls back to 8.
    for (Case c : {Case{0, 327, 8}, Case{1, 328, 7}, Case{2, 329, 9}, Case{3, 330, 331}, Case{4, 327, 332},
                   Case{5, 327, 333}, Case{-1, 327, 8}}) {
        ItemData item;
        item.rarity = static_cast<ItemRarity>(c.value);
        item.itemType = static_cast<ItemType>(c.value);
        EXPECT_EQ(static_cast<int>(item.localizationRarity()), c.rarityId) << c.value;
        EXPECT_EQ(static_cast<int>(item.localizationItemType()), c.typeId) << c.value;
    }
    EXPECT_EQ(eng::EnumName(LanguageantIndex::legendary), "legendary");
    EXPECT_TRUE(ItemData().GetAbilityInfos().empty());
}

TEST_F(ItemDataTest, ItemsOfATabKeepTheirOrderAndAllLeavesOutFragments) {
    const ItemType types[] = {ItemType::FLAGMENT, ItemType::SWORD, ItemType::HAT,  ItemType::FIGHTING,
                              ItemType::COAT,     ItemType::FRUIT, ItemType::SWORD};
    // Sized once and not grown afterwards, so the pointers stored in items stay valid.
    std::vector<ItemData> owned(std::size(types));
    std::vector<ItemData*> items;
    for (size_t i = 0; i < owned.size(); ++i) {
        owned[i].itemType = types[i];
        items.push_back(&owned[i]);
    }
    const auto indices = [&](ItemTab tab) {
        std::vector<size_t> out;
        // Subtracting the start of owned turns a returned pointer back into its position, which
        // tells the two swords at 1 and 6 apart and shows the order.
        for (ItemData* item : Utils::GetItemsByType(items, tab)) out.push_back(size_t(item - owned.data()));
        return out;
    };
    EXPECT_EQ(indices(ItemTab::ALL), (std::vector<size_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(indices(ItemTab::SWORD), (std::vector<size_t>{1, 6}));
    EXPECT_EQ(indices(ItemTab::FIGHTING), (std::vector<size_t>{3}));
    EXPECT_EQ(indices(ItemTab::FRUIT), (std::vector<size_t>{5}));
    // The accessory tab joins two types, the hat at 2 and the coat at 4.
    EXPECT_EQ(indices(ItemTab::ACCESSORY), (std::vector<size_t>{2, 4}));
    EXPECT_EQ(indices(ItemTab::FLAG), (std::vector<size_t>{0}));
    // A tab value outside the enum behaves like ALL, so the fragment at 0 is left out here too.
    EXPECT_EQ(indices(static_cast<ItemTab>(42)), indices(ItemTab::ALL));
}

}  // namespace
