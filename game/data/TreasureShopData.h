// The treasure-coin shop's slots; read by the treasure shop.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "game/data/RewardData.h"

struct TreasureSlotData {
    RewardData reward;
    bool isConsumable = false;
    int32_t price = 0;  // treasure coins; a REMOVE_ADS slot costs the settings' remove_ads_24h_price
    bool showText = false;

    template <class V>
    void Visit(V& v) {
        v("reward", reward);
        v("isConsumable", isConsumable);
        v("price", price);
        v("showText", showText);
    }
};

class TreasureShopData : public eng::Asset {
    ENG_TYPE(TreasureShopData, eng::Asset)

    std::vector<TreasureSlotData> data;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("data", data);
    }
};
