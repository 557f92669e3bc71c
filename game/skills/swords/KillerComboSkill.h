// The iron mace's killer combo: blows into the cone ahead every
// durationBetweenTurn from the release, the damage shared between them. With
// no angle set it reaches nobody.
#pragma once

#include "game/skills/TurnSkill.h"

class KillerComboSkill : public TurnSkill {
    ENG_TYPE(KillerComboSkill, TurnSkill)
public:
    // Full opening of the cone, in degrees.
    float affectedAngle = 0;

    KillerComboSkill() { numOfAttackTurn = 2; }

    template <class V>
    void Visit(V& v) {
        TurnSkill::Visit(v);
        v("affectedAngle", affectedAngle);
    }

    // The impact sound; every collider in the cone within cast range takes
    // percentDamage / numOfAttackTurn.
    void ApplyDamage() override;
};
