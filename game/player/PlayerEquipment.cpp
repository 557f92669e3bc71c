#include "game/player/PlayerEquipment.h"

#include "game/gameplay/GameManager.h"
#include "game/items/Weapon.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"

void PlayerEquipment::SetUpWeapon() {
    ItemType saved = FileLoader::LoadWeaponInUsing();
    // A saved kind that is not worn (its item unknown to this build, or the
    // saved list damaged) gives the starting style, so the attack buttons
    // are never empty; the switch saves it as such.
    auto worn = slots.find(saved);
    if (worn == slots.end() || dynamic_cast<Weapon*>(worn->second.Get()) == nullptr)
        saved = ItemType::FIGHTING;
    weaponTypeInUse = saved;
    ChangeWeapon(weaponTypeInUse);
}

void PlayerEquipment::Equip(const std::shared_ptr<InventorySlot>& slot, bool equipOnly) {
    Equipment::Equip(slot, equipOnly);
    LoadHudWeapons();
}

void PlayerEquipment::ChangeWeapon(ItemType type) {
    Equipment::ChangeWeapon(type);
    LoadHudWeapons();
    FileSaver::SaveWeaponUsing(weaponTypeInUse);
}

void PlayerEquipment::LoadHudWeapons() {
    GameManager* manager = GameManager::Instance.Get();
    UIIngame* hud = manager != nullptr ? manager->ingamePanel.Get() : nullptr;
    if (hud == nullptr) return;
    hud->LoadWeapon(slots, weaponTypeInUse);
    if (Weapon* weapon = weaponInUse()) hud->LoadSkill(weapon->skills);
}
