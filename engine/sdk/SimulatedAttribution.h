// The desktop's attribution: keeps every event sent after the start and
// every revenue report, in order, for tests and the panel. The start needs a
// developer key; the key is never written anywhere.
#pragma once

#include <vector>

#include "engine/sdk/AttributionService.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class SimulatedAttribution final : public AttributionService, public SimulatedService {
public:
    struct SentEvent {
        std::string name;
        Values values;
    };
    struct Revenue {
        AdRevenue revenue;
        Values additional;
    };

    SimulatedAttribution(SdkThreadMode mode, uint32_t seed);

    void StartSdk(const Settings& settings) override;
    bool IsStarted() const override;
    void SendEvent(const std::string& name, const Values& values) override;
    void DebugLog(const std::string& tag, const std::string& message) override;
    void RevenueStart() override;
    void RevenueSetIsDebug(bool debug) override;
    void LogAdRevenue(const AdRevenue& revenue, const Values& additionalParameters) override;

    std::vector<SentEvent> Events() const;
    std::vector<Revenue> Revenues() const;
    bool RevenueStarted() const;
    bool RevenueDebug() const;

private:
    bool started = false;
    bool debug = false;
    bool revenueStarted = false;
    bool revenueDebug = false;
    std::vector<SentEvent> events;
    std::vector<Revenue> revenues;
};

}  // namespace eng
