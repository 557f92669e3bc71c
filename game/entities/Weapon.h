// A worn fighting style, sword or fruit power: the item object that carries
// the weapon's skills and its mastery level. The combat part reads the
// mastery; skills, experience and saving build on it.
#pragma once

#include "game/entities/ItemEquipment.h"
#include "game/entities/Level.h"

class Level;

class Weapon : public ItemEquipment {
    ENG_TYPE(Weapon, ItemEquipment)
public:
    // The mastery level, a component on the weapon's object.
    eng::Ref<Level> masteryLevel;

    template <class V>
    void Visit(V& v) {
        ItemEquipment::Visit(v);
        v("masteryLevel", masteryLevel);
    }
};
