// The screen in pixels and its density, and the tablet test built on them.
#pragma once

#include <algorithm>

namespace eng {

struct ScreenMetrics {
    int width = 0;
    int height = 0;
    float dpi = 160;

    // Android's rule: a tablet's shorter side is at least 600 density-independent pixels.
    bool IsTablet() const {
        const float density = dpi > 0 ? dpi / 160.0f : 1.0f;
        return static_cast<float>(std::min(width, height)) / density >= 600.0f;
    }
};

}  // namespace eng
