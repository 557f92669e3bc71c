// The sand power's sand tornado: a twister of sand on the target.
#pragma once

#include "game/skills/payloads/DamageColumnSkill.h"

class SandTornadoSkill : public DamageColumnSkill {
    ENG_TYPE(SandTornadoSkill, DamageColumnSkill)
public:
    template <class V>
    void Visit(V& v) {
        DamageColumnSkill::Visit(v);
    }
};
