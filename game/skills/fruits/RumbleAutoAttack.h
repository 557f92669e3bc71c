// The rumble power's normal attack: a spark from the right hand.
// A ChasingSkill that only picks its launch anchor.
#pragma once

#include "game/skills/payloads/ChasingSkill.h"

class RumbleAutoAttack : public ChasingSkill {
    ENG_TYPE(RumbleAutoAttack, ChasingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
    }

    void StartReleaseDamage() override { ReleaseFrom(EquipmentPosition::RIGHT_HAND); }
};
