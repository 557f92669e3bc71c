// A hat or coat: an item with the bonuses the equipment adds up while it is
// worn. Fractions are 0.1 for 10 %.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/ItemData.h"

class AccessoryData : public ItemData {
    ENG_TYPE(AccessoryData, ItemData)

    float swordDamageBonus = 0;
    float meleeDamageBonus = 0;
    float fruitDamageBonus = 0;
    float damageBonus = 0;
    float reduceAttackCooldown = 0;
    float reduceSwordCoolDown = 0;
    float reduceMeleeCoolDown = 0;
    float reduceFruitCoolDown = 0;
    float defenseAgainstAttack = 0;
    float defenseAgainstSwordAttack = 0;
    float defenseAgainstFruitAttack = 0;
    float defenseAgainstMeleeAttack = 0;
    int32_t healthMaxBonus = 0;
    int32_t manaMaxBonus = 0;
    float movementSpeedBonus = 0;

    // One line per bonus above zero, in card order, labelled in the current language.
    std::vector<AbilityInfo> GetAbilityInfos() const override;
    // The item's checks and the bonuses' ranges.
    void Awake() override;

    template <class V>
    void Visit(V& v) {
        ItemData::Visit(v);
        v("swordDamageBonus", swordDamageBonus);
        v("meleeDamageBonus", meleeDamageBonus);
        v("fruitDamageBonus", fruitDamageBonus);
        v("damageBonus", damageBonus);
        v("reduceAttackCooldown", reduceAttackCooldown);
        v("reduceSwordCoolDown", reduceSwordCoolDown);
        v("reduceMeleeCoolDown", reduceMeleeCoolDown);
        v("reduceFruitCoolDown", reduceFruitCoolDown);
        v("defenseAgainstAttack", defenseAgainstAttack);
        v("defenseAgainstSwordAttack", defenseAgainstSwordAttack);
        v("defenseAgainstFruitAttack", defenseAgainstFruitAttack);
        v("defenseAgainstMeleeAttack", defenseAgainstMeleeAttack);
        v("healthMaxBonus", healthMaxBonus);
        v("manaMaxBonus", manaMaxBonus);
        v("movementSpeedBonus", movementSpeedBonus);
    }
};
