#include "game/entities/Equipment.h"

#include "engine/core/Numeric.h"
#include "game/entities/Entity.h"
#include "game/entities/ItemEquipment.h"
#include "game/entities/Weapon.h"

void Equipment::InitComponent(bool active) {
    EntityComponent::InitComponent(active);
    SetUpWeapon();
}

void Equipment::SetUpWeapon() {
    if (Weapon* weapon = weaponInUse()) weapon->LoadSkill(casterEntity());
}

Entity* Equipment::casterEntity() const {
    return entity ? entity.Get() : GetComponent<Entity>();
}

Weapon* Equipment::weaponInUse() const {
    auto it = slots.find(weaponTypeInUse);
    return it == slots.end() ? nullptr : dynamic_cast<Weapon*>(it->second.Get());
}

int Equipment::weaponBaseStat() const {
    const Entity* owner = entity ? entity.Get() : GetComponent<Entity>();
    const Level* level = owner ? owner->level.Get() : nullptr;
    if (level == nullptr) return 0;
    switch (weaponTypeInUse) {
        case ItemType::FIGHTING:
            return level->meleeLevel();
        case ItemType::SWORD:
            return level->swordLevel();
        case ItemType::FRUIT:
            return eng::SaturatingMul(level->fruitLevel(), 2);
        default:
            return 0;
    }
}

std::vector<ItemEquipment*> Equipment::EquippedItems() const {
    std::vector<ItemEquipment*> out;
    for (const auto& [type, item] : slots)
        if (ItemEquipment* i = item.Get()) out.push_back(i);
    return out;
}

void Equipment::Wear(ItemType type, ItemEquipment* item) {
    slots[type] = item;
    if (item == nullptr) return;
    item->equipment = this;
    item->entity = entity;
}
