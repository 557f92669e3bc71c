// A rival fighter's equipment: the rival's own set-up picks and wears its
// weapons, so the equipment's set-up does nothing.
#pragma once

#include "game/entities/Equipment.h"

class FakePlayerEquipment : public Equipment {
    ENG_TYPE(FakePlayerEquipment, Equipment)
public:
    template <class V>
    void Visit(V& v) {
        Equipment::Visit(v);
    }

    void SetUpWeapon() override {}
};
