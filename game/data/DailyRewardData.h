// The daily-reward calendar, one entry per day; read by the daily-reward panel.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "game/data/RewardData.h"

struct DayRewardData {
    int32_t day = 0;  // 1 is the first day
    bool isFree = false;
    std::vector<RewardData> slots;

    template <class V>
    void Visit(V& v) {
        v("day", day);
        v("isFree", isFree);
        v("slots", slots);
    }
};

class DailyRewardData : public eng::Asset {
    ENG_TYPE(DailyRewardData, eng::Asset)

    std::vector<DayRewardData> data;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("data", data);
    }
};
