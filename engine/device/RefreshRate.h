// The display's refresh rate as the display reports it, a ratio of two whole
// numbers. Displays that report nothing (0, or a zero denominator) count as 60 Hz.
#pragma once

#include <cstdint>

namespace eng {

struct RefreshRate {
    uint32_t numerator = 60;
    uint32_t denominator = 1;

    double Hz() const {
        if (numerator == 0 || denominator == 0) return 60.0;
        return static_cast<double>(numerator) / denominator;
    }
};

}  // namespace eng
