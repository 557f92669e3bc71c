// One gem pack of the store; only rewarded-ad packs are claimed.
#pragma once

#include <cstdint>

#include "game/data/GameEnums.h"

struct GemPackData {
    int32_t gemReceive = 0;
    Currency currency = Currency::GOLD;
    int32_t maxFreeInDay = 0;
    int32_t freeDuration = 0;

    template <class V>
    void Visit(V& v) {
        v("gemReceive", gemReceive);
        v("currency", currency);
        v("maxFreeInDay", maxFreeInDay);
        v("freeDuration", freeDuration);
    }
};
