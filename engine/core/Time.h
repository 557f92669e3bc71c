// Frame clocks. `time` and `deltaTime` are scaled game time; the unscaled
// clocks ignore the time scale. `time` is as of the start of the frame.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double fixedTime();  // scaled time of the latest fixed step
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    // Real seconds since start-up from the monotonic clock (keeps counting through sleep).
    static double realtimeSinceStartup();
};

}  // namespace eng
