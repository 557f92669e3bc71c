// Rewards for time spent online, one per milestone in order; read by the HUD.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "game/data/RewardData.h"

struct OnlineRewardData {
    bool isFree = false;
    int32_t time = 0;  // minutes online the milestone waits for
    std::vector<RewardData> slots;

    template <class V>
    void Visit(V& v) {
        v("isFree", isFree);
        v("time", time);
        v("slots", slots);
    }
};

class OnlineRewardsData : public eng::Asset {
    ENG_TYPE(OnlineRewardsData, eng::Asset)

    std::vector<OnlineRewardData> data;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("data", data);
    }
};
