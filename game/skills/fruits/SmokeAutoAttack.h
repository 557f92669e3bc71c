// The smoke power's normal attack: a puff of smoke from the left hand.
// A ChasingSkill that only picks its launch anchor.
#pragma once

#include "game/skills/payloads/ChasingSkill.h"

class SmokeAutoAttack : public ChasingSkill {
    ENG_TYPE(SmokeAutoAttack, ChasingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
    }

    void StartReleaseDamage() override { ReleaseFrom(EquipmentPosition::LEFT_HAND); }
};
