// One gold pack of the store, paid with a rewarded ad or with gems.
#pragma once

#include <cstdint>

#include "game/data/GameEnums.h"

struct GoldPackData {
    float baseGoldReceive = 0;
    Currency currency = Currency::GOLD;
    int32_t price = 0;
    int32_t maxFreeInDay = 0;
    int32_t freeDuration = 0;

    template <class V>
    void Visit(V& v) {
        v("baseGoldReceive", baseGoldReceive);
        v("currency", currency);
        v("price", price);
        v("maxFreeInDay", maxFreeInDay);
        v("freeDuration", freeDuration);
    }
};
