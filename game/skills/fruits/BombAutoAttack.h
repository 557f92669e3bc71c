// The bomb power's normal attack: a bomb lobbed from the left hand.
#pragma once

#include "game/skills/payloads/ThrowingSkill.h"

class BombAutoAttack : public ThrowingSkill {
    ENG_TYPE(BombAutoAttack, ThrowingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ThrowingSkill::Visit(v);
    }

    void StartReleaseDamage() override;
};
