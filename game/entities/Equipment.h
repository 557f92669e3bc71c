// The part that wears a fighter's items, one per item type, and knows the
// weapon in use, whose stat drives the damage. It offers its cached bonus
// sums through all five bonus interfaces. So far it holds what the fighters'
// combat, freeze look and dissolve read: the worn items, the weapon in use and
// the bonus caches, and the casting driver of its base `SkillCaster`;
// equipping and switching build on it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityComponent.h"
#include "game/entities/ICombatBonus.h"
#include "game/entities/ICooldownReduceBonus.h"
#include "game/entities/IHealthBonus.h"
#include "game/entities/IManaBonus.h"
#include "game/entities/IMovementBonus.h"
#include "game/entities/ItemEquipment.h"
#include "game/entities/SkillCaster.h"

class Entity;
class ItemEquipment;
class Weapon;

class Equipment : public SkillCaster,
                  public ICombatBonus,
                  public IHealthBonus,
                  public IManaBonus,
                  public IMovementBonus,
                  public ICooldownReduceBonus {
    ENG_TYPE(Equipment, SkillCaster)
public:
    eng::Ref<Entity> entity;
    std::map<ItemType, eng::Ref<ItemEquipment>> slots;
    ItemType weaponTypeInUse = ItemType::FIGHTING;
    float damageBonus = 0;
    float defenseBonus = 0;
    int32_t healthBonus = 0;
    float healthRecoveryBonus = 0;
    int32_t manaBonus = 0;
    float manaRecoveryBonus = 0;
    float moveSpeedBonus = 0;
    float coolDownReduceBonus = 0;

    template <class V>
    void Visit(V& v) {
        SkillCaster::Visit(v);
        v("entity", entity);
        v("weaponTypeInUse", weaponTypeInUse);
        v("damageBonus", damageBonus);
        v("defenseBonus", defenseBonus);
        v("healthBonus", healthBonus);
        v("healthRecoveryBonus", healthRecoveryBonus);
        v("manaBonus", manaBonus);
        v("manaRecoveryBonus", manaRecoveryBonus);
        v("moveSpeedBonus", moveSpeedBonus);
        v("coolDownReduceBonus", coolDownReduceBonus);
    }

    float GetDamageBonus() override { return damageBonus; }
    float GetDefenseBonus() override { return defenseBonus; }
    int GetHealthBonus(int) override { return healthBonus; }
    float GetHealthRecoveryBonus() override { return healthRecoveryBonus; }
    int GetManaBonus(int) override { return manaBonus; }
    float GetManaRecoveryBonus() override { return manaRecoveryBonus; }
    float GetSpeedBonus() override { return moveSpeedBonus; }
    float GetCoolDownReduceBonus() override { return coolDownReduceBonus; }

    void InitComponent(bool active) override;
    // Loads the skills of the weapon in use.
    virtual void SetUpWeapon();

    // The worn item of the type in use, when it is a weapon.
    Weapon* weaponInUse() const override;
    Entity* casterEntity() const override;
    // FIGHTING: melee level, SWORD: sword level, FRUIT: twice the fruit level, else 0.
    int weaponBaseStat() const;
    // The worn items in type order.
    std::vector<ItemEquipment*> EquippedItems() const;
    // Wears an item object of its type, replacing the one worn before.
    void Wear(ItemType type, ItemEquipment* item);
};

// The entity and its parts refer to each other; see the end of Entity.h.
#include "game/entities/Entity.h"
