// The platform's analytics service: the check of its dependencies at start,
// events with parameters and user properties, and the texts of its standard
// event and parameter names. Reached through DeviceServices::Analytics(); the
// desktop keeps what was sent in memory and logs it, so a person or a test
// can see it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/device/ServiceTask.h"

namespace eng {

// What the dependency check found; only Available lets analytics run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
ENG_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
         UnavailablePermission, UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther)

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
    // The service's standard event and parameter names.
    static constexpr const char* EventAdImpression = "ad_impression";
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* ParameterAdPlatform = "ad_platform";
    static constexpr const char* ParameterAdSource = "ad_source";
    static constexpr const char* ParameterAdUnitName = "ad_unit_name";
    static constexpr const char* ParameterAdFormat = "ad_format";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterCurrency = "currency";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterItemName = "item_name";

    virtual ~AnalyticsService() = default;
    // Checks (and, where it can, fixes) what the service needs; the status
    // comes back through the task. The desktop has everything at once.
    virtual ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync() {
        return ServiceTask<DependencyStatus>::FromResult(DependencyStatus::Available);
    }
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
