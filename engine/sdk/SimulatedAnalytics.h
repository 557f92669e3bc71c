// The desktop's analytics: what RecordingAnalytics keeps (every event and
// property, logged), with the dependency check answering the profile's
// status after its latency, and every call in the journal.
#pragma once

#include "engine/device/Analytics.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class SimulatedAnalytics final : public RecordingAnalytics, public SimulatedService {
public:
    SimulatedAnalytics(const AnalyticsProfile& profile, SdkThreadMode mode, uint32_t seed);

    ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    void SetProfile(const AnalyticsProfile& profile);
    AnalyticsProfile Profile() const;

private:
    AnalyticsProfile profile;
};

}  // namespace eng
