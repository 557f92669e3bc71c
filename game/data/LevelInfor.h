// One row of the level table: the player's experience needed at `level` and a
// weapon's mastery experience needed at mastery level `level`. The game
// manager reads the table; the experience bars take their maxima from it.
#pragma once

#include <cstdint>

struct LevelInfor {
    int32_t level = 0;
    int32_t exp = 0;
    int32_t mastery = 0;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("exp", exp);
        v("mastery", mastery);
    }
};
