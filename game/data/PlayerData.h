// The player's levels as one saved record; the player loads it with itself.
#pragma once

#include <cstdint>

struct PlayerData {
    int32_t level = 0;
    int32_t meleeLevel = 0;
    int32_t defenseLevel = 0;
    int32_t swordLevel = 0;
    int32_t fruitLevel = 0;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("meleeLevel", meleeLevel);
        v("defenseLevel", defenseLevel);
        v("swordLevel", swordLevel);
        v("fruitLevel", fruitLevel);
    }
    bool operator==(const PlayerData&) const = default;
};
