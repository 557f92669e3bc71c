// The object a buff skill puts on a fighter, named after the skill that made it.
#pragma once

#include <limits>
#include <string>

#include "game/skills/SkillEffect.h"

class BuffSkillEffect : public SkillEffect {
    ENG_TYPE(BuffSkillEffect, SkillEffect)
public:
    float lastRemainingTime = std::numeric_limits<float>::infinity();
    std::string buffName;

    template <class V>
    void Visit(V& v) {
        SkillEffect::Visit(v);
        v("lastRemainingTime", lastRemainingTime);
        v("buffName", buffName);
    }
};
