/*
 * Answers the dependency check with the profile's status after a randomly drawn delay, and hands
 * events and properties to RecordingAnalytics once Call has noted them. The profile is read and
 * replaced under the service's lock, so a check keeps the values it read when it was called, and a
 * later SetProfile does not alter an answer already scheduled.
 */
#include "engine/sdk/SimulatedAnalytics.h"

namespace eng {

SimulatedAnalytics::SimulatedAnalytics(const AnalyticsProfile& profile, SdkThreadMode mode, uint32_t seed)
    : SimulatedService("analytics", mode, seed), profile(profile) {}

void SimulatedAnalytics::SetProfile(const AnalyticsProfile& p) {
    std::lock_guard guard(SimulatedService::lock);
    profile = p;
}

AnalyticsProfile SimulatedAnalytics::Profile() const {
    std::lock_guard guard(SimulatedService::lock);
    return profile;
}

ServiceTask<DependencyStatus> SimulatedAnalytics::CheckAndFixDependenciesAsync() {
    Call("CheckAndFixDependenciesAsync");
    DependencyStatus status;
    double latency;
    {
        // One locked block covers both reads, so status and latency come from the same profile
        // even if another thread calls SetProfile.
        std::lock_guard guard(SimulatedService::lock);
        status = profile.dependencyStatus;
        latency = random.Range(profile.checkLatencySeconds.min, profile.checkLatencySeconds.max);
    }
    ServiceTask<DependencyStatus> task = NewTask<DependencyStatus>("CheckAndFixDependenciesAsync");
    Deliver<SimulatedAnalytics>("CheckAndFixDependenciesAsync answered " + EnumName(status), latency,
                                [task, status](SimulatedAnalytics&) { task.SetResult(status); });
    return task;
}

void SimulatedAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    Call("LogEvent " + name + " parameters=" + std::to_string(parameters.size()));
    // The base must be named: an unqualified call would pick this override again and recurse
    // without end.
    RecordingAnalytics::LogEvent(name, parameters);
}

void SimulatedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Call("SetUserProperty " + name);
    RecordingAnalytics::SetUserProperty(name, value);
}

}  // namespace eng
