// A 64-bit value that grows by the same step at every level; scene data uses
// it where a 32-bit one could run out.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Numeric.h"

struct LinearLong {
    int64_t baseValue = 0;
    int64_t bonusPerLevel = 0;

    template <class V>
    void Visit(V& v) {
        v("baseValue", baseValue);
        v("bonusPerLevel", bonusPerLevel);
    }

    // baseValue + bonusPerLevel × (level − 1), stopping at the 64-bit range instead of wrapping.
    int64_t Get(int32_t level) const {
        const int64_t steps = static_cast<int64_t>(level) - 1;
        int64_t step = 0;
        if (__builtin_mul_overflow(bonusPerLevel, steps, &step))
            step = (bonusPerLevel < 0) != (steps < 0) ? std::numeric_limits<int64_t>::min()
                                                      : std::numeric_limits<int64_t>::max();
        return eng::SaturatingAdd(baseValue, step);
    }
};
