/*
 * Adds, stacks, removes and looks up slots in one ordered list, and works out the badges that
 * point the player at an item. Items are matched by itemName but slots by pointer identity, so a
 * caller must pass back the shared handle it was given. Adding and removing finish the list first
 * and raise onChange last, so listeners see the final state; Clear and BackToInventory change it
 * silently.
 */
#include "game/items/Inventory.h"

#include <algorithm>

#include "game/data/WeaponData.h"
#include "game/entities/Equipment.h"
#include "game/framework/Utils.h"
#include "game/persistence/FileSaver.h"

namespace {

// A missing slot, item or definition gives null alike, so the lookups below can skip such slots
// without further tests.
const ItemData* DataOf(const std::shared_ptr<InventorySlot>& slot) {
    return slot != nullptr && slot->item != nullptr ? slot->item->data.Get() : nullptr;
}

bool NameIs(const std::shared_ptr<InventorySlot>& slot, std::string_view itemName) {
    const ItemData* data = DataOf(slot);
    return data != nullptr && data->itemName == itemName;
}

}  // namespace

void Inventory::Add(std::shared_ptr<Item> item, bool equiping, bool equipOnly, int32_t amount) {
    auto slot = std::make_shared<InventorySlot>(std::move(item), amount);
    // Listed before Equip runs, so code reached from there already finds the slot.
    slots.push_back(slot);
    if (equiping) {
        Equipment* equipment = entity ? entity->equipment.Get() : nullptr;
        if (equipment != nullptr)
            equipment->Equip(slot, equipOnly);
        else
            // Without an equipment (a list being read) the mark is kept so the saved list keeps it.
            slot->equiping = true;
    }
    onChange.Invoke();
}

void Inventory::Add(ItemData* data, int32_t amount) {
    if (data == nullptr) return;
    if (data->itemType == ItemType::FLAGMENT) {
        if (std::shared_ptr<InventorySlot> held = HasItem(data->itemName)) {
            // Adding 5 to a held 12 leaves one slot of 17, not two slots.
            held->amount += amount;
            onChange.Invoke();
            return;
        }
    }
    const int32_t mastery = dynamic_cast<WeaponData*>(data) != nullptr ? 1 : 0;
    slots.push_back(std::make_shared<InventorySlot>(std::make_shared<Item>(data, mastery, 0), amount));
    onChange.Invoke();
}

bool Inventory::Remove(const std::shared_ptr<InventorySlot>& slot, int32_t amount) {
    const ItemData* data = DataOf(slot);
    // A negative amount would grow the stack.
    if (data == nullptr || data->itemType != ItemType::FLAGMENT || amount <= 0 || slot->amount < amount)
        return false;
    // The handle may outlive its place in the list; a slot already dropped must not be charged.
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it == slots.end()) return false;
    slot->amount -= amount;
    // The check above keeps the amount from going below zero: 10 - 4 leaves 6, 10 - 10 drops the
    // slot. The argument may refer to an element of the list itself, so it is not read after the
    // erase.
    if (slot->amount == 0) slots.erase(it);
    onChange.Invoke();
    return true;
}

void Inventory::Remove(const std::shared_ptr<InventorySlot>& slot) {
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it == slots.end()) return;
    slots.erase(it);
    onChange.Invoke();
}

void Inventory::Clear() {
    slots.clear();
}

void Inventory::BackToInventory(std::string_view itemName) {
    for (const auto& slot : slots)
        if (NameIs(slot, itemName)) slot->equiping = false;
}

void Inventory::OnChangeInventory() {
    // Holds are counted, so nested ones resume saving when the last is released.
    if (savesHeld > 0) return;
    FileSaver::SaveInventoryData(&slots);
}

void Inventory::UpdateInventory(Item* /*item*/) {
    OnChangeInventory();
}

bool Inventory::HasThisItem(std::string_view itemName) const {
    return HasItem(itemName) != nullptr;
}

// The first match in list order wins, and the caller gets the live slot rather than a copy.
std::shared_ptr<InventorySlot> Inventory::HasItem(std::string_view itemName) const {
    for (const auto& slot : slots)
        if (NameIs(slot, itemName)) return slot;
    return nullptr;
}

bool Inventory::SlotItemIsUnique(const std::shared_ptr<InventorySlot>& checkSlot) const {
    const ItemData* data = DataOf(checkSlot);
    // Without a definition there is no name to clash, so the slot counts as unique.
    if (data == nullptr) return true;
    for (const auto& slot : slots)
        if (slot != checkSlot && NameIs(slot, data->itemName)) return false;
    return true;
}

bool Inventory::HasNotifyOnThisTab(ItemType type) const {
    if (type == ItemType::FLAGMENT) {
        for (const auto& slot : slots) {
            const ItemData* data = DataOf(slot);
            if (data != nullptr && data->itemType == ItemType::FLAGMENT &&
                slot->amount >= Utils::GetFlagRequireAmountByRarity(data->rarity))
                return true;
        }
        return false;
    }
    const ItemData* worn = nullptr;
    for (const auto& slot : slots) {
        const ItemData* data = DataOf(slot);
        if (data != nullptr && data->itemType == type && slot->equiping) {
            worn = data;
            break;
        }
    }
    for (const auto& slot : slots) {
        const ItemData* data = DataOf(slot);
        if (data == nullptr || data->itemType != type) continue;
        // Strictly higher: a second item of the worn one's rarity gives no badge. With nothing
        // worn, one owned item of the type is enough.
        if (worn == nullptr || data->rarity > worn->rarity) return true;
    }
    return false;
}

bool Inventory::HasItemNotEquip() const {
    for (ItemType type : eng::EnumValues<ItemType>())
        if (HasNotifyOnThisTab(type)) return true;
    return false;
}
