// The platform's analytics service: events with parameters and user
// properties. Reached through DeviceServices::Analytics(); the desktop keeps
// what was sent in memory and logs it, so a person or a test can see it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace eng {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// Records every event and property in order; the desktop's own and a test's.
class RecordingAnalytics : public AnalyticsService {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    std::vector<AnalyticsEvent> Events() const;
    std::vector<std::pair<std::string, std::string>> UserProperties() const;
    void Clear();

private:
    mutable std::mutex lock;
    std::vector<AnalyticsEvent> events;
    std::vector<std::pair<std::string, std::string>> properties;
};

}  // namespace eng
