// The definition of a timed bonus or ailment: stat bonuses, its chance to
// take hold, its length, the particle shown on the fighter's chest and its
// stacking family. Skills hand it to the status-effect handler; passive
// skills use the same record for the bonuses the equipment sums.
#pragma once

#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "game/entities/StatusEffectType.h"

class StatusEffectData : public eng::Asset {
    ENG_TYPE(StatusEffectData, eng::Asset)
public:
    int32_t healthMaxBonus = 0;
    int32_t manaMaxBonus = 0;
    float damageBonus = 0;
    float defenseBonus = 0;
    float speedBonus = 0;
    float healthPercentPerSecondBonus = 0;
    float manaPercentPerSecondBonus = 0;
    // Passive-skill bonuses, read by the equipment.
    float moveSpeedBonus = 0;
    float coolDownReduceBonus = 0;
    // 0..1.
    float effectProb = 1;
    eng::Ref<eng::GameObject> skillEffect;
    float lifeTime = 0;
    StatusEffectType type = StatusEffectType::HEALING;

    template <class V>
    void Visit(V& v) {
        v("healthMaxBonus", healthMaxBonus);
        v("manaMaxBonus", manaMaxBonus);
        v("damageBonus", damageBonus);
        v("defenseBonus", defenseBonus);
        v("speedBonus", speedBonus);
        v("healthPercentPerSecondBonus", healthPercentPerSecondBonus);
        v("manaPercentPerSecondBonus", manaPercentPerSecondBonus);
        v("moveSpeedBonus", moveSpeedBonus);
        v("coolDownReduceBonus", coolDownReduceBonus);
        v("effectProb", effectProb);
        v("skillEffect", skillEffect);
        v("lifeTime", lifeTime);
        v("type", type);
    }
};
