// A ground smash: an area hit around the caster with its own scene data.
#pragma once

#include "game/skills/AOESkill.h"

class GroundSmashSkill : public AOESkill {
    ENG_TYPE(GroundSmashSkill, AOESkill)
public:
    template <class V>
    void Visit(V& v) {
        AOESkill::Visit(v);
    }
};
