// Whether the operating system sees any network at all, as the connectivity
// check asks before it probes. NetServices::Reachability() gives the current
// source; tests put in a FixedReachability.
#pragma once

#include <atomic>

namespace eng {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() = 0;
};

// A flag set by hand.
class FixedReachability final : public NetworkReachability {
public:
    explicit FixedReachability(bool reachable = true) : reachable(reachable) {}
    bool IsReachable() override { return reachable; }
    void Set(bool value) { reachable = value; }

private:
    std::atomic<bool> reachable;
};

}  // namespace eng
