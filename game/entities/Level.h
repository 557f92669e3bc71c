// A fighter's level and its four stat levels, read by the bars (maxima), the
// combat part (defence, weapon stat) and the equipment. This is the base form:
// experience, the player's saved levels and stat points build on it.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "game/entities/EntityComponent.h"

class Level : public EntityComponent {
    ENG_TYPE(Level, EntityComponent)
public:
    int32_t current = 1;
    // The level cap.
    int32_t max = 1;
    int32_t baseMeleeLevel = 0;
    int32_t baseSwordLevel = 0;
    int32_t baseFruitLevel = 0;
    int32_t baseDefenseLevel = 0;
    eng::Event<> onLevelUp;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("current", current);
        v("max", max);
        v("baseMeleeLevel", baseMeleeLevel);
        v("baseSwordLevel", baseSwordLevel);
        v("baseFruitLevel", baseFruitLevel);
        v("baseDefenseLevel", baseDefenseLevel);
        v("onLevelUp", onLevelUp);
    }

    // The stat levels with whatever the kind of fighter adds; the base gives the base levels.
    virtual int meleeLevel() const { return baseMeleeLevel; }
    virtual int swordLevel() const { return baseSwordLevel; }
    virtual int defenseLevel() const { return baseDefenseLevel; }
    virtual int fruitLevel() const { return baseFruitLevel; }
    virtual void LevelUp();

    // The levels at which health and mana take their bases.
    int healthLevel() const;
    int manaLevel() const;
};
