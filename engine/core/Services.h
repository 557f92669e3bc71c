// The service hub: every platform service the engine and game reach (clocks
// now; storage, network, device and SDKs as they come) sits behind one
// swappable pointer here, so tests put in their own.
#pragma once

#include <memory>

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

class Services {
  public:
    static RealClock& Clock();
    // Null puts back the default (boot-time clock).
    static void SetClock(std::shared_ptr<RealClock> clock);
};

}  // namespace eng
