// The dual katana's tornado: a whirl that, once begun, spins on to its end
// even when the cast is cancelled.
#pragma once

#include "game/skills/swords/WhirlSkill.h"

class TornadoSkill : public WhirlSkill {
    ENG_TYPE(TornadoSkill, WhirlSkill)
public:
    TornadoSkill() { numOfAttackTurn = 3; }

    template <class V>
    void Visit(V& v) {
        WhirlSkill::Visit(v);
    }
};
