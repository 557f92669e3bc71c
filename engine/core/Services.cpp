/*
 * Supplies the process-wide clocks behind two replaceable pointers. Each slot is a function-local
 * static, so its default exists from first use, even during static initialization. Callers of the
 * getters receive plain references, valid only while that clock stays installed or is owned
 * elsewhere.
 */
#include "engine/core/Services.h"

#include <time.h>

namespace eng {

double BootTimeClock::Seconds() {
    // Both parts merge into one double: 5 s and 250000000 ns give 5.25.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

namespace {
std::shared_ptr<RealClock>& ClockSlot() {
    static std::shared_ptr<RealClock> clock = std::make_shared<BootTimeClock>();
    return clock;
}

std::shared_ptr<DeviceClock>& DeviceSlot() {
    static std::shared_ptr<DeviceClock> clock = std::make_shared<SystemDeviceClock>();
    return clock;
}

}  // namespace

DateTime SystemDeviceClock::LocalNow() {
    return DateTime::FromLocalTimeT(std::time(nullptr));
}

DateTime SystemDeviceClock::UtcNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return DateTime::FromUnixSeconds(static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
}

DeviceClock& Services::Device() {
    return *DeviceSlot();
}

void Services::SetDeviceClock(std::shared_ptr<DeviceClock> clock) {
    // Null installs a new default, so the slot is never empty.
    DeviceSlot() = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

RealClock& Services::Clock() {
    return *ClockSlot();
}

void Services::SetClock(std::shared_ptr<RealClock> clock) {
    ClockSlot() = clock ? std::move(clock) : std::make_shared<BootTimeClock>();
}

}  // namespace eng
