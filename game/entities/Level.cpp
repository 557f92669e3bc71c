/*
 * Raises the level and derives the bars' levels with saturating arithmetic.
 */
#include "game/entities/Level.h"

#include "engine/core/Numeric.h"

void Level::LevelUp() {
    current = eng::SaturatingAdd(current, 1);
    onLevelUp.Invoke();
}

int Level::healthLevel() const {
    return eng::SaturatingSub(eng::SaturatingMul(defenseLevel(), 5), 4);
}

// Stat levels of 1 give 1 + 1 + 2 − 3 = 1.
int Level::manaLevel() const {
    return eng::SaturatingSub(eng::SaturatingAdd(eng::SaturatingAdd(meleeLevel(), swordLevel()),
                                                 eng::SaturatingMul(fruitLevel(), 2)),
                              3);
}
