#include "engine/core/Services.h"

#include <time.h>

namespace eng {

double BootTimeClock::Seconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

namespace {
std::shared_ptr<RealClock>& ClockSlot() {
    static std::shared_ptr<RealClock> clock = std::make_shared<BootTimeClock>();
    return clock;
}
}  // namespace

RealClock& Services::Clock() {
    return *ClockSlot();
}

void Services::SetClock(std::shared_ptr<RealClock> clock) {
    ClockSlot() = clock ? std::move(clock) : std::make_shared<BootTimeClock>();
}

}  // namespace eng
