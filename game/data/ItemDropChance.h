// One drop row of a monster: which kind and rarity of item, how many, and the
// row's weight among the monster's rows.
#pragma once

#include <cstdint>

#include "game/data/GameEnums.h"

struct ItemDropChance {
    ItemRarity rarity = ItemRarity::COMMON;
    ItemTab itemType = ItemTab::ALL;
    int32_t minAmount = 0;
    int32_t maxAmount = 0;
    float dropChance = 0;

    template <class V>
    void Visit(V& v) {
        v("rarity", rarity);
        v("itemType", itemType);
        v("minAmount", minAmount);
        v("maxAmount", maxAmount);
        v("dropChance", dropChance);
    }
    bool operator==(const ItemDropChance&) const = default;
};
