// A value multiplied by the same factor at every level; level 1 gives the
// multiplier.
#pragma once

#include <cmath>
#include <cstdint>

struct ExponentialFloat {
    float multiplier = 1;
    float baseValue = 1;

    template <class V>
    void Visit(V& v) {
        v("multiplier", multiplier);
        v("baseValue", baseValue);
    }

    float Get(int32_t level) const { return multiplier * std::pow(baseValue, static_cast<float>(level - 1)); }
};
