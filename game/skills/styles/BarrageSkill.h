// Combat's barrage: a flurry of blows into the box ahead of the caster, a
// share of the damage at each turn from the release to half a second before
// the end, where the fists drop.
#pragma once

#include "game/skills/TurnSkill.h"

class BarrageSkill : public TurnSkill {
    ENG_TYPE(BarrageSkill, TurnSkill)
public:
    // Width of the hit box, in units.
    int32_t damageWidth = 2;

    template <class V>
    void Visit(V& v) {
        TurnSkill::Visit(v);
        v("damageWidth", damageWidth);
    }

    void OnCastingStarted() override;
    // Every collider in the box takes percentDamage / numOfAttackTurn.
    void ApplyDamage() override;
};
