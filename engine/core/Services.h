// The service hub: every platform service the engine and game reach (clocks
// now; storage, network, device and SDKs as they come) sits behind one
// swappable pointer here, so tests put in their own.
#pragma once

#include <memory>

#include "engine/core/DateTime.h"

namespace eng {

// Monotonic seconds that keep counting while the device sleeps.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double Seconds() = 0;
};

class BootTimeClock final : public RealClock {
public:
    double Seconds() override;
};

// Advanced by hand: headless runs and tests.
class ManualClock final : public RealClock {
public:
    double Seconds() override { return now; }
    void Advance(double seconds) { now += seconds; }
    void Set(double seconds) { now = seconds; }

private:
    double now = 0;
};

// The device's wall clock: local time as the player has set it, and UTC.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime LocalNow() = 0;
    virtual DateTime UtcNow() = 0;
};

class SystemDeviceClock final : public DeviceClock {
public:
    DateTime LocalNow() override;
    DateTime UtcNow() override;
};

// A wall clock tests set and move by hand.
class FixedDeviceClock final : public DeviceClock {
public:
    explicit FixedDeviceClock(DateTime local, TimeSpan utcOffset = {}) : local(local), offset(utcOffset) {}
    DateTime LocalNow() override { return local; }
    DateTime UtcNow() override { return local - offset; }
    void Set(DateTime value) { local = value; }
    void Advance(TimeSpan span) { local = local + span; }

private:
    DateTime local;
    TimeSpan offset;
};

class Services {
public:
    static RealClock& Clock();
    // Null puts back the default (boot-time clock).
    static void SetClock(std::shared_ptr<RealClock> clock);
    static DeviceClock& Device();
    // Null puts back the system clock.
    static void SetDeviceClock(std::shared_ptr<DeviceClock> clock);
};

}  // namespace eng
