// The light power's normal attack: the cone strike with its own scene data.
#pragma once

#include "game/skills/swords/SwordNormalAttack.h"

class LightAutoAttack : public SwordNormalAttack {
    ENG_TYPE(LightAutoAttack, SwordNormalAttack)
public:
    template <class V>
    void Visit(V& v) {
        SwordNormalAttack::Visit(v);
    }
};
