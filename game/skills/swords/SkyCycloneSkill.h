// The shark saw's sky cyclone: a cyclone of spray on the target.
#pragma once

#include "game/skills/payloads/DamageColumnSkill.h"

class SkyCycloneSkill : public DamageColumnSkill {
    ENG_TYPE(SkyCycloneSkill, DamageColumnSkill)
public:
    template <class V>
    void Visit(V& v) {
        DamageColumnSkill::Visit(v);
    }
};
