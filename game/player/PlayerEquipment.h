// The player's equipment: the weapon in use is the saved one ("WeaponUsing")
// and every equip and switch reloads the HUD's weapon buttons; a switch is
// saved at once.
#pragma once

#include "game/entities/Equipment.h"

class PlayerEquipment : public Equipment {
    ENG_TYPE(PlayerEquipment, Equipment)
public:
    template <class V>
    void Visit(V& v) {
        Equipment::Visit(v);
    }

    // The worn items were put on when the inventory loaded; this only
    // switches to the saved weapon kind.
    void SetUpWeapon() override;
    void Equip(const std::shared_ptr<InventorySlot>& slot, bool equipOnly) override;
    void ChangeWeapon(ItemType type) override;

private:
    void LoadHudWeapons();
};
