// The leopard power's finger revolver: a shot from the right hand, always
// 0.75 above it whatever the scene data says.
#pragma once

#include "game/skills/payloads/ChasingSkill.h"

class LeopardFingerRevolver : public ChasingSkill {
    ENG_TYPE(LeopardFingerRevolver, ChasingSkill)
public:
    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
    }

    void StartReleaseDamage() override {
        fixHeightSpawn = 0.75f;
        ReleaseFrom(EquipmentPosition::RIGHT_HAND);
    }
};
