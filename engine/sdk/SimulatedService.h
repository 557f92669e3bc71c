// What every simulated service shares: its name, the thread it calls back
// on, its own seeded generator, and the journal of its calls and callbacks.
// A simulation draws its outcomes at the call, under its lock, and posts the
// callbacks to its thread with their latencies; so in lockstep and main-loop
// modes the same seed and the same calls give the same callbacks on the
// same frames.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkProfile.h"
#include "engine/sdk/SdkRandom.h"
#include "engine/sdk/ServiceThread.h"

namespace eng {

// A simulation's state as the state hash covers it.
struct SdkServiceState {
    std::string service;
    SdkRandom::State random{};
    std::vector<PendingCallback> pending;
};

// Made with std::make_shared: callbacks hold the service weakly and do
// nothing once it is gone.
class SimulatedService : public std::enable_shared_from_this<SimulatedService> {
public:
    SimulatedService(std::string service, SdkThreadMode mode, uint32_t seed);
    virtual ~SimulatedService();
    SimulatedService(const SimulatedService&) = delete;
    SimulatedService& operator=(const SimulatedService&) = delete;

    const std::string& service() const { return name; }
    ServiceThread& thread() const { return *callbacks; }
    void SetMode(SdkThreadMode mode) { callbacks->SetMode(mode); }
    SdkThreadMode mode() const { return callbacks->mode(); }
    // A new sequence from the seed, as at the start.
    void Reseed(uint32_t seed);
    SdkServiceState State() const;

protected:
    void Call(std::string what) const;
    // " unit=ID", as calls and callbacks name their unit.
    static std::string UnitArg(const std::string& unit) { return " unit=" + unit; }
    // Draws a latency from the range.
    double Latency(const SecondsRange& range);
    // An ad format's next load: its script first, else drawn from its fill
    // rate; a failure without a code takes one of the format's, a step
    // without a latency the format's. Under the service's lock.
    static LoadStep DrawLoadStep(AdFormatProfile& format, SdkRandom& random);
    // Its next show's scripted outcome, else a drawn display failure; none
    // when the show goes ahead undrawn. Under the service's lock.
    static std::optional<ShowOutcome> DrawShowStep(AdFormatProfile& format, SdkRandom& random);
    // Posts `fn(self)` to the service's thread (or the main thread) after `delay`.
    template <class Self, class F>
    void Deliver(std::string what, double delay, F fn, bool onMain = false) {
        std::weak_ptr<SimulatedService> weak = weak_from_this();
        auto work = [weak, fn = std::move(fn)]() mutable {
            if (auto self = weak.lock()) fn(static_cast<Self&>(*self));
        };
        if (onMain)
            callbacks->PostToMain(std::move(what), delay, std::move(work));
        else
            callbacks->Post(std::move(what), delay, std::move(work));
    }
    // Runs `fn(self)` on the main thread: now when called there, else at the next pump.
    template <class Self, class F>
    void OnMain(std::string what, F fn) {
        if (ServiceThread::OnPumpThread())
            fn(static_cast<Self&>(*this));
        else
            Deliver<Self>(std::move(what), 0, std::move(fn), true);
    }
    template <class T>
    ServiceTask<T> NewTask(std::string what) const {
        return ServiceTask<T>(std::weak_ptr<TaskExecutor>(callbacks), std::move(what));
    }

    mutable std::recursive_mutex lock;
    SdkRandom random;
    std::shared_ptr<ServiceThread> callbacks;

private:
    std::string name;
};

}  // namespace eng
