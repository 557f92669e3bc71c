// The sand power's normal attack: a burst of sand from the left hand.
// A ChasingSkill that only picks its launch anchor.
#pragma once

#include "game/skills/payloads/ChasingSkill.h"

class SandAutoAttack : public ChasingSkill {
    ENG_TYPE(SandAutoAttack, ChasingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
    }

    void StartReleaseDamage() override { ReleaseFrom(EquipmentPosition::LEFT_HAND); }
};
