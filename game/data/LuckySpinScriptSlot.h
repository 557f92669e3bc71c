// A scripted chest or wheel reward by draw number; amount 0 means none.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Serialize.h"
#include "game/data/ItemData.h"

struct LuckySpinScriptSlot {
    int32_t amount = 0;
    eng::Ref<ItemData> item;

    LuckySpinScriptSlot() = default;
    LuckySpinScriptSlot(int32_t amount, ItemData* item) : amount(amount), item(item) {}

    template <class V>
    void Visit(V& v) {
        v("amount", amount);
        v("item", item);
    }
};
