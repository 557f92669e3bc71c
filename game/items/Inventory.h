// A fighter's owned items as an ordered list of slots. For the player it is
// the saved collection: the save handler `OnChangeInventory` is joined to
// `onChange` in the scene, so every raised change saves the whole list. The
// panels, shops, rewards and the save facade's load call it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/GameEnums.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityComponent.h"
#include "game/items/InventorySlot.h"

class Inventory : public EntityComponent {
    ENG_TYPE(Inventory, EntityComponent)

    eng::Ref<Entity> entity;
    std::vector<std::shared_ptr<InventorySlot>> slots;
    eng::Event<> onChange;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("entity", entity);
        v("onChange", onChange);
    }
    static void Operations(eng::OpTable<Inventory>& ops) {
        ops("OnChangeInventory", &Inventory::OnChangeInventory);
    }

    // While one is alive the save handler does not save; whoever holds it
    // saves once when done. The inventory load holds one, so a load that
    // stops half-way leaves the saved list as it was.
    class SaveHold {
    public:
        explicit SaveHold(Inventory& inventory) : inventory(inventory) { ++inventory.savesHeld; }
        ~SaveHold() { --inventory.savesHeld; }
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;

    private:
        Inventory& inventory;
    };

    // Appends a new slot; an equipped one is worn. Raises onChange.
    void Add(std::shared_ptr<Item> item, bool equiping, bool equipOnly, int32_t amount);
    // A held fragment stacks; anything else gets a new slot with a new item
    // (mastery level 1 for weapons, else 0). Raises onChange.
    void Add(ItemData* data, int32_t amount);
    // Fragments only: false for other items or when the slot holds fewer.
    bool Remove(const std::shared_ptr<InventorySlot>& slot, int32_t amount);
    void Remove(const std::shared_ptr<InventorySlot>& slot);
    // Empties the list without an event or a save.
    void Clear();
    // Unmarks every slot of that item name; no event.
    void BackToInventory(std::string_view itemName);
    // The save handler.
    void OnChangeInventory();
    void UpdateInventory(Item* item);

    bool HasThisItem(std::string_view itemName) const;
    std::shared_ptr<InventorySlot> HasItem(std::string_view itemName) const;
    // No other slot holds an item of the same name.
    bool SlotItemIsUnique(const std::shared_ptr<InventorySlot>& checkSlot) const;
    // The badge of one item type.
    bool HasNotifyOnThisTab(ItemType type) const;
    // The badge over every type, the fragment test last.
    bool HasItemNotEquip() const;

private:
    int savesHeld = 0;
};
