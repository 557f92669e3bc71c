// The part that wears a fighter's items, one per item type, and knows the
// weapon in use, whose stat drives the damage. It equips inventory slots,
// switches the weapon in use, places the worn models on the body model's
// attachment points and offers its cached bonus sums through all five bonus
// interfaces; its base `SkillCaster` casts the skills of the weapon in use.
// The HUD, the item panel, the inventory and the skins call it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/data/GameEnums.h"
#include "game/entities/AttachmentPoints.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityComponent.h"
#include "game/entities/ICombatBonus.h"
#include "game/entities/ICooldownReduceBonus.h"
#include "game/entities/IHealthBonus.h"
#include "game/entities/IManaBonus.h"
#include "game/entities/IMovementBonus.h"
#include "game/entities/SkillCaster.h"
#include "game/items/InventorySlot.h"
#include "game/items/ItemEquipment.h"

class Entity;
class ItemEquipment;
class ModelBase;
class Weapon;

class Equipment : public SkillCaster,
                  public AttachmentPoints,
                  public ICombatBonus,
                  public IHealthBonus,
                  public IManaBonus,
                  public IMovementBonus,
                  public ICooldownReduceBonus {
    ENG_TYPE(Equipment, SkillCaster)
public:
    eng::Ref<Entity> entity;
    // Worn items are made under it; their models then move to the points
    // (those of the body model in use).
    eng::Ref<eng::Transform> equipmentContainer;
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
    // After every equip; after every equip and weapon switch with the type concerned.
    eng::Event<> onEquip;
    eng::Event<ItemType> onChange;

    template <class V>
    void Visit(V& v) {
        SkillCaster::Visit(v);
        v("entity", entity);
        v("equipmentContainer", equipmentContainer);
        VisitPoints(v);
        v("weaponTypeInUse", weaponTypeInUse);
        v("damageBonus", damageBonus);
        v("defenseBonus", defenseBonus);
        v("healthBonus", healthBonus);
        v("healthRecoveryBonus", healthRecoveryBonus);
        v("manaBonus", manaBonus);
        v("manaRecoveryBonus", manaRecoveryBonus);
        v("moveSpeedBonus", moveSpeedBonus);
        v("coolDownReduceBonus", coolDownReduceBonus);
        v("onEquip", onEquip);
        v("onChange", onChange);
    }

    float GetDamageBonus() override { return damageBonus; }
    float GetDefenseBonus() override { return defenseBonus; }
    int GetHealthBonus(int) override { return healthBonus; }
    float GetHealthRecoveryBonus() override { return healthRecoveryBonus; }
    int GetManaBonus(int) override { return manaBonus; }
    float GetManaRecoveryBonus() override { return manaRecoveryBonus; }
    float GetSpeedBonus() override { return moveSpeedBonus; }
    float GetCoolDownReduceBonus() override { return coolDownReduceBonus; }

    // Animation events of the fighter's root: a swing's clip turns the
    // trails of the weapon in use on and off.
    static void Operations(eng::OpTable<Equipment>& ops) { ops("ActiveTrail", &Equipment::ActiveTrail); }

    void InitComponent(bool active) override;
    // Ends an unfinished swing's trails with its cast.
    void Update() override;
    void CancelCast(bool noCooldown) override;
    // Wears the inventory's first slot and makes its type the one in use
    // (monsters hold their weapon there; logged when it is empty), then loads
    // the skills of the weapon in use.
    virtual void SetUpWeapon();
    // Makes the worn item of `type` the weapon in use; nothing when none is worn.
    virtual void ChangeWeapon(ItemType type);
    // Wears the slot's item, replacing the worn one of its type; nothing when
    // the slot is already worn. A weapon of another kind becomes the one in
    // use unless `equipOnly`, which only wears it.
    virtual void Equip(const std::shared_ptr<InventorySlot>& slot, bool equipOnly);

    // The worn item of the type in use, when it is a weapon.
    Weapon* weaponInUse() const override;
    Entity* casterEntity() const override;
    // FIGHTING: melee level, SWORD: sword level, FRUIT: twice the fruit level, else 0.
    int weaponBaseStat() const;
    // The worn items in type order.
    std::vector<ItemEquipment*> EquippedItems() const;
    // Wears an item object of its type, replacing the one worn before.
    void Wear(ItemType type, ItemEquipment* item);
    // The worn weapons in the order FIGHTING, SWORD, FRUIT.
    std::vector<Weapon*> GetAllWeapon() const;
    // The body model's node for an attachment point; the entity's model
    // container for CENTER or any other.
    eng::Transform* GetItemEquipTransform(EquipmentPosition position) const;
    // Takes the attachment points, renderers and object of a new body model
    // and moves every worn model onto it.
    void ChangeBaseModel(ModelBase* modelBase);
    // Shows or hides the models of the worn hats and coats.
    void ActiveAccessory(bool active);
    // Shows or hides the trails of the weapon in use; the clips' events call it.
    void ActiveTrail(bool active);
    // Recomputes the eight cached sums from the active passives and the accessories.
    void UpdateBonusStat();

protected:
    // Puts the models of a worn item where the type in use says and shows or hides them.
    void PlaceModels(ItemType type, ItemEquipment* item);
    void PlaceAllModels(bool accessoriesToo);
    // Hands the weapon's animation controllers to the animator.
    void GiveControllers(ItemEquipment* item);

private:
    void HideTrails();

    // Some trail was shown since the last hiding.
    bool trailShown = false;
};

// The entity and its parts refer to each other; see the end of Entity.h.
#include "game/entities/Entity.h"
