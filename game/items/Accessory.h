// A worn hat or coat. It adds nothing of its own: its bonuses come from its
// definition, which the equipment sums.
#pragma once

#include "game/items/ItemEquipment.h"

class Accessory : public ItemEquipment {
    ENG_TYPE(Accessory, ItemEquipment)
public:
    template <class V>
    void Visit(V& v) {
        ItemEquipment::Visit(v);
    }
};
