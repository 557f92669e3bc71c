// One chest of the store: free claims, the paid price and the rarity odds.
#pragma once

#include <cstdint>

#include "game/data/GameEnums.h"

struct ChessData {
    int32_t maxFreeInDay = 0;
    int32_t freeDuration = 0;
    Currency currency = Currency::GOLD;
    int32_t price = 0;
    int32_t commonProb = 0;
    int32_t uncommonProb = 0;
    int32_t rareProb = 0;
    int32_t legendaryProb = 0;

    template <class V>
    void Visit(V& v) {
        v("maxFreeInDay", maxFreeInDay);
        v("freeDuration", freeDuration);
        v("currency", currency);
        v("price", price);
        v("commonProb", commonProb);
        v("uncommonProb", uncommonProb);
        v("rareProb", rareProb);
        v("legendaryProb", legendaryProb);
    }
};
