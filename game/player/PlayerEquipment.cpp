#include "game/player/PlayerEquipment.h"

#include "game/gameplay/GameManager.h"
#include "game/items/Weapon.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"

void PlayerEquipment::SetUpWeapon() {
    weaponTypeInUse = FileLoader::LoadWeaponInUsing();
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
