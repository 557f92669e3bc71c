// A list of items: the game database's pool of monster drops.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "game/data/ItemData.h"

class PoolItemData : public eng::Asset {
    ENG_TYPE(PoolItemData, eng::Asset)

    std::vector<eng::Ref<ItemData>> data;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("data", data);
    }
};
