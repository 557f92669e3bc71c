// A fighting style, sword or fruit power: an item whose worn object carries
// the skills, and the animation controllers the fighter uses while it is in use.
#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"
#include "game/data/ItemData.h"

class WeaponData : public ItemData {
    ENG_TYPE(WeaponData, ItemData)

    std::vector<eng::Ref<eng::AnimatorController>> controllers;

    // One line per skill on the worn template's object, in component order,
    // the normal attack left out: the skill's name and "level_unlock n".
    std::vector<AbilityInfo> GetAbilityInfos() const override;

    template <class V>
    void Visit(V& v) {
        ItemData::Visit(v);
        v("controllers", controllers);
    }
};
