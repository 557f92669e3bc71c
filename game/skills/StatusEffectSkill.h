// A skill that carries stat bonuses: while isActive is set, its data's
// bonuses count in the caster's equipment sums. The weapon tells it when it
// is unequipped.
#pragma once

#include "game/entities/StatusEffectData.h"
#include "game/skills/BaseSkill.h"

class StatusEffectSkill : public BaseSkill {
    ENG_TYPE(StatusEffectSkill, BaseSkill)
public:
    eng::Ref<StatusEffectData> data;

    template <class V>
    void Visit(V& v) {
        BaseSkill::Visit(v);
        v("data", data);
    }

    virtual void OnWeaponUnequip() {}
};
