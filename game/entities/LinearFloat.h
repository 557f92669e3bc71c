// A number that grows by a fixed step a level: the base at level 1. The
// base of defence.
#pragma once

struct LinearFloat {
    float baseValue = 0;
    float bonusPerLevel = 0;

    template <class V>
    void Visit(V& v) {
        v("baseValue", baseValue);
        v("bonusPerLevel", bonusPerLevel);
    }

    float Get(int level) const { return bonusPerLevel * (static_cast<float>(level) - 1.0f) + baseValue; }
};
