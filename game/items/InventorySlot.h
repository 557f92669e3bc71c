// One slot of an inventory: an owned item, how many of it (fragments stack)
// and whether it is worn. Panels keep slots by handle, so slots are shared.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "game/items/Item.h"

struct InventorySlot {
    std::shared_ptr<Item> item;
    int32_t amount = 0;
    bool equiping = false;

    InventorySlot(std::shared_ptr<Item> item, int32_t amount) : item(std::move(item)), amount(amount) {}
};
