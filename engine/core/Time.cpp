/*
 * Answers time queries from the current Runtime's clock on each call and caches nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace eng {

float Time::deltaTime() {
    return Runtime::Current().clock.delta;
}
float Time::unscaledDeltaTime() {
    return Runtime::Current().clock.unscaledDelta;
}
double Time::time() {
    return Runtime::Current().clock.time;
}
double Time::unscaledTime() {
    return Runtime::Current().clock.unscaledTime;
}
double Time::fixedTime() {
    return Runtime::Current().clock.fixedTime;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(Runtime::kFixedDelta);
}
float Time::timeScale() {
    return Runtime::Current().clock.scale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales clamp to 0, which stops scaled time rather than reversing it.
    Runtime::Current().clock.scale = scale < 0 ? 0 : scale;
}
int64_t Time::frameCount() {
    return Runtime::Current().clock.frame;
}
double Time::realtimeSinceStartup() {
    // Reads the live clock, so it can advance within a frame; realStart must come from the same
    // clock.
    return Services::Clock().Seconds() - Runtime::Current().clock.realStart;
}

}  // namespace eng
