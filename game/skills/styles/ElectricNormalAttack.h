// Electric's normal attack: a strike that sparks at the caster and may stun.
// Every collider in the cone counts (a fighter with two is hit twice).
#pragma once

#include "game/skills/swords/SwordNormalAttack.h"

class ElectricNormalAttack : public SwordNormalAttack {
    ENG_TYPE(ElectricNormalAttack, SwordNormalAttack)
public:
    // Chance (0..1) that a hit stuns, and for how many seconds.
    float stunChance = 0.1f;
    float stunTime = 1;

    template <class V>
    void Visit(V& v) {
        SwordNormalAttack::Visit(v);
        v("stunChance", stunChance);
        v("stunTime", stunTime);
    }

    void StartReleaseDamage() override;
};
