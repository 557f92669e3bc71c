// The ice power's normal attack: the cone strike with its own scene data.
#pragma once

#include "game/skills/swords/SwordNormalAttack.h"

class IceAutoAttack : public SwordNormalAttack {
    ENG_TYPE(IceAutoAttack, SwordNormalAttack)
public:
    template <class V>
    void Visit(V& v) {
        SwordNormalAttack::Visit(v);
    }
};
