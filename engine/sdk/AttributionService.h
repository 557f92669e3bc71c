// The attribution service, as the game's attribution manager reaches it:
// the service starts when its start-up component (AttributionStartup, placed
// in the scene with the developer key and the settings) becomes active;
// named events with text values are sent once started; the debug log takes
// a tag and a message; the ad-revenue module begins, takes a debug flag and
// reports one impression's revenue at a time. Nothing calls back. Safe from
// any thread. Reached through DeviceServices::Attribution(); the desktop's
// is a simulation that keeps what was sent.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

namespace eng {

class AttributionService {
public:
    struct Settings {
        std::string devKey;
        std::string appId;
        bool isDebug = false;
        bool getConversionData = false;
    };
    // One impression's revenue. The mediation network is the module's
    // number for the network that mediated the ad.
    struct AdRevenue {
        std::string monetizationNetwork;
        int mediationNetwork = 0;
        std::string currencyIso4217Code;
        double eventRevenue = 0;
    };
    using Values = std::map<std::string, std::string>;

    virtual ~AttributionService() = default;

    virtual void StartSdk(const Settings& settings) = 0;
    virtual bool IsStarted() const = 0;
    // Dropped (and said so in the journal) before the start.
    virtual void SendEvent(const std::string& name, const Values& values) = 0;
    virtual void DebugLog(const std::string& tag, const std::string& message) = 0;

    virtual void RevenueStart() = 0;
    virtual void RevenueSetIsDebug(bool debug) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue, const Values& additionalParameters) = 0;
};

// The service's start-up component: inactive in the scene until the game's
// manager activates its object, which starts the service with these settings.
class AttributionStartup : public Behaviour {
    ENG_TYPE(AttributionStartup, Behaviour)
public:
    std::string devKey;
    std::string appId;
    bool isDebug = false;
    bool getConversionData = false;

    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("devKey", devKey);
        v("appId", appId);
        v("isDebug", isDebug);
        v("getConversionData", getConversionData);
    }

    void Start() override;
};

}  // namespace eng
