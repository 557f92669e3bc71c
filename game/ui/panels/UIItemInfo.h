// The item card beside the inventory grid, as far as the game needs it now:
// its equip button puts the shown entry on the local player. The card's
// labels, selling and merging come with the inventory panel.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "game/entities/Equipment.h"
#include "game/items/InventorySlot.h"

class UIItemInfo : public eng::Behaviour {
    ENG_TYPE(UIItemInfo, eng::Behaviour)
public:
    // The local player's equipment, taken when the card is first enabled.
    eng::Ref<Equipment> playerEquipment;
    // The entry shown.
    std::shared_ptr<InventorySlot> slot;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("playerEquipment", playerEquipment);
    }

    void OnEnable() override;
    // While the player casts a skill only the warning "cant_equip_item" shows
    // (a swap would pull the weapon from under the cast); otherwise the entry
    // is put on, switching to it when it is a weapon.
    void Equip();

private:
    Equipment* PlayerGear();
};
