// One inventory slot as saved under "InventoryData", in inventory order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Carries a slot's fields as plain values: Visit passes each one to a visitor under its key, and
// the defaulted equality compares all five, so a change in the amount or the equipped flag alone
// already makes two records differ.
struct InventorySlotSaveForm {
    std::string itemName;
    int32_t masteryLevel = 0;
    int64_t masteryExperience = 0;
    bool equiping = false;
    int32_t amount = 0;

    InventorySlotSaveForm() = default;
    InventorySlotSaveForm(std::string name, int32_t mastery, int64_t experience, bool equipped, int32_t count)
        : itemName(std::move(name)),
          masteryLevel(mastery),
          masteryExperience(experience),
          equiping(equipped),
          amount(count) {}

    template <class V>
    void Visit(V& v) {
        // The visitor knows a field by this key alone, so a renamed key no longer matches records
        // written under the old one.
        v("itemName", itemName);
        v("masteryLevel", masteryLevel);
        v("masteryExperience", masteryExperience);
        v("equiping", equiping);
        v("amount", amount);
    }
    bool operator==(const InventorySlotSaveForm&) const = default;
};
