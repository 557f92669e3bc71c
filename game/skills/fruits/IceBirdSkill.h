// The ice power's ice bird: a frozen bird from the right hand.
// A ChasingSkill that only picks its launch anchor.
#pragma once

#include "game/skills/payloads/ChasingSkill.h"

class IceBirdSkill : public ChasingSkill {
    ENG_TYPE(IceBirdSkill, ChasingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
    }

    void StartReleaseDamage() override { ReleaseFrom(EquipmentPosition::RIGHT_HAND); }
};
