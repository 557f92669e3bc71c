// Water Kung Fu's normal attack: the cone strike in which every collider
// counts (a fighter with two is hit twice).
#pragma once

#include "game/skills/swords/SwordNormalAttack.h"

class WaterKungFuNormalAttack : public SwordNormalAttack {
    ENG_TYPE(WaterKungFuNormalAttack, SwordNormalAttack)
public:
    template <class V>
    void Visit(V& v) {
        SwordNormalAttack::Visit(v);
    }

    void StartReleaseDamage() override;
};
