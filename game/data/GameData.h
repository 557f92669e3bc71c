// The wallet, saved whole under "GameData"; the game manager owns it and the
// save facade reads and writes it.
#pragma once

#include <cstdint>

struct GameData {
    int32_t goldAmount = 0;
    int32_t gemAmount = 0;
    int32_t coinAmount = 0;

    GameData() = default;
    GameData(int32_t gold, int32_t gem, int32_t coin) : goldAmount(gold), gemAmount(gem), coinAmount(coin) {}

    template <class V>
    void Visit(V& v) {
        v("goldAmount", goldAmount);
        v("gemAmount", gemAmount);
        v("coinAmount", coinAmount);
    }
    bool operator==(const GameData&) const = default;
};
