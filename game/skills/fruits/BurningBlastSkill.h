// The flame power's burning blast: a fireball from the right hand.
// A ChasingSkill that only picks its launch anchor.
#pragma once

#include "game/skills/payloads/ChasingSkill.h"

class BurningBlastSkill : public ChasingSkill {
    ENG_TYPE(BurningBlastSkill, ChasingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
    }

    void StartReleaseDamage() override { ReleaseFrom(EquipmentPosition::RIGHT_HAND); }
};
