// A whole number that grows by a fixed step a level: the base at level 1.
// The bases of health and mana.
#pragma once

#include <cstdint>

#include "engine/core/Numeric.h"

struct LinearInt {
    int32_t baseValue = 0;
    int32_t bonusPerLevel = 0;

    template <class V>
    void Visit(V& v) {
        v("baseValue", baseValue);
        v("bonusPerLevel", bonusPerLevel);
    }

    int32_t Get(int level) const {
        return eng::SaturatingAdd(baseValue, eng::SaturatingMul(bonusPerLevel, eng::SaturatingSub(level, 1)));
    }
};
