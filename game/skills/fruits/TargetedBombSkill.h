// The bomb power's targeted bomb: a big bomb thrown from half a unit above
// the head.
#pragma once

#include "game/skills/payloads/ThrowingSkill.h"

class TargetedBombSkill : public ThrowingSkill {
    ENG_TYPE(TargetedBombSkill, ThrowingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ThrowingSkill::Visit(v);
    }

    void StartReleaseDamage() override;
};
