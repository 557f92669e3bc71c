/*
 * Pins how a roll from 0 to 999 is turned into a drop row by relative weight, calling the static
 * picker with fixed rolls so that no random source takes part.
 */
#include <gtest/gtest.h>

#include "game/data/MonsterStat.h"

namespace {

ItemDropChance Row(ItemTab tab, float weight) {
    ItemDropChance row;
    row.itemType = tab;
    row.dropChance = weight;
    return row;
}

TEST(MonsterDrop, EachRowTakesItsShareOfTheThousandRolls) {
    struct Case {
        std::vector<ItemDropChance> rows;
        int roll;
        ItemTab picked;
    };
    const std::vector<ItemDropChance> even{Row(ItemTab::SWORD, 1), Row(ItemTab::FRUIT, 1)};
    // Weights are relative to their sum: 1 of 4 gives the sword rolls 0 to 249, and the fruit
    // takes over at 250.
    const std::vector<ItemDropChance> skewed{Row(ItemTab::SWORD, 1), Row(ItemTab::FRUIT, 3)};
    const Case cases[] = {
        {even, 0, ItemTab::SWORD},
        {even, 499, ItemTab::SWORD},
        {even, 500, ItemTab::FRUIT},
        {even, 999, ItemTab::FRUIT},
        {skewed, 249, ItemTab::SWORD},
        {skewed, 250, ItemTab::FRUIT},
        {{Row(ItemTab::FLAG, 0), Row(ItemTab::ALL, 2)}, 0, ItemTab::ALL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonsterStat::PickByRoll(c.rows, c.roll).itemType, c.picked) << c.roll;
}

// Weights that sum to zero leave no shares to divide the rolls by, so the last row is expected.
TEST(MonsterDrop, ATableWithoutPositiveWeightStillGivesARow) {
    EXPECT_EQ(MonsterStat::PickByRoll({Row(ItemTab::SWORD, 0), Row(ItemTab::FRUIT, 0)}, 10).itemType,
              ItemTab::FRUIT);
}

}  // namespace
