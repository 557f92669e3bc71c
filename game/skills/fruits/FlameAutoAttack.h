// The flame power's normal attack: a flame shot from the left hand.
// A ChasingSkill that only picks its launch anchor.
#pragma once

#include "game/skills/payloads/ChasingSkill.h"

class FlameAutoAttack : public ChasingSkill {
    ENG_TYPE(FlameAutoAttack, ChasingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
    }

    void StartReleaseDamage() override { ReleaseFrom(EquipmentPosition::LEFT_HAND); }
};
