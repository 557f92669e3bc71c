// The wardrobe's skins in display order.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "game/data/SkinData.h"

// Keeps an ordered list of references to skin assets, visited after the base asset's own fields.
class SkinShopData : public eng::Asset {
    ENG_TYPE(SkinShopData, eng::Asset)

    std::vector<eng::Ref<SkinData>> data;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("data", data);
    }
};
