// A 64-bit value multiplied by the same factor at every level; level 1 gives
// the multiplier.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Numeric.h"

struct ExponentialLong {
    int64_t multiplier = 1;
    float baseValue = 1;

    template <class V>
    void Visit(V& v) {
        v("multiplier", multiplier);
        v("baseValue", baseValue);
    }

    // multiplier × baseValue^(level − 1) in single precision, to the nearest
    // whole number (halves to even), held at the 64-bit range.
    int64_t Get(int32_t level) const {
        const float value =
            std::pow(baseValue, static_cast<float>(level - 1)) * static_cast<float>(multiplier);
        return eng::RoundToLong(static_cast<double>(value));
    }
};
