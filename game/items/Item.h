// An owned item: its definition and the weapon mastery it has reached. Held
// by an inventory slot; the worn object refers to the same record.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/data/ItemData.h"

struct Item {
    eng::Ref<ItemData> data;
    int32_t masteryLevel = 0;
    int64_t masteryExperience = 0;

    Item(ItemData* data, int32_t masteryLevel, int64_t masteryExperience)
        : data(data), masteryLevel(masteryLevel), masteryExperience(masteryExperience) {}
};
