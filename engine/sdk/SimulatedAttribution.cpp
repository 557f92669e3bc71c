/*
 * Keeps attribution traffic in memory: events and revenue reports are appended to two lists under
 * the lock, and the getters hand out copies. SendEvent keeps an event only once StartSdk has
 * accepted a non-empty developer key, while LogAdRevenue keeps its report whatever the start flags
 * say. AttributionStartup::Start forwards its own fields as settings to the service that
 * DeviceServices returns.
 */
#include "engine/sdk/SimulatedAttribution.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceServices.h"

namespace eng {

SimulatedAttribution::SimulatedAttribution(SdkThreadMode mode, uint32_t seed)
    : SimulatedService("attribution", mode, seed) {}

void SimulatedAttribution::StartSdk(const Settings& settings) {
    // A refused start leaves started and debug as they were, so an empty key after a good start
    // does not stop the service.
    if (settings.devKey.empty()) {
        Call("StartSdk refused: no developer key");
        return;
    }
    Call(std::string("StartSdk debug=") + (settings.isDebug ? "true" : "false") +
         " conversionData=" + (settings.getConversionData ? "true" : "false"));
    std::lock_guard guard(lock);
    started = true;
    debug = settings.isDebug;
}

bool SimulatedAttribution::IsStarted() const {
    std::lock_guard guard(lock);
    return started;
}

void SimulatedAttribution::SendEvent(const std::string& name, const Values& values) {
    std::lock_guard guard(lock);
    // An early event is lost, not queued: a later start does not bring it back.
    if (!started) {
        Call("SendEvent " + name + " dropped: not started");
        return;
    }
    Call("SendEvent " + name + " values=" + std::to_string(values.size()));
    events.push_back({name, values});
}

void SimulatedAttribution::DebugLog(const std::string& tag, const std::string& message) {
    bool echo;
    {
        std::lock_guard guard(lock);
        // This is the flag from StartSdk; RevenueSetIsDebug does not affect the echo.
        echo = debug;
    }
    Call("DebugLog " + tag + " " + message);
    if (echo) Log::Info("Attribution: " + tag + " " + message);
}

void SimulatedAttribution::RevenueStart() {
    Call("RevenueStart");
    std::lock_guard guard(lock);
    revenueStarted = true;
}

void SimulatedAttribution::RevenueSetIsDebug(bool d) {
    Call(std::string("RevenueSetIsDebug ") + (d ? "true" : "false"));
    std::lock_guard guard(lock);
    revenueDebug = d;
}

void SimulatedAttribution::LogAdRevenue(const AdRevenue& revenue, const Values& additionalParameters) {
    Call("LogAdRevenue network=" + revenue.monetizationNetwork +
         " mediation=" + std::to_string(revenue.mediationNetwork) +
         " revenue=" + std::to_string(revenue.eventRevenue) + " " + revenue.currencyIso4217Code);
    std::lock_guard guard(lock);
    revenues.push_back({revenue, additionalParameters});
}

std::vector<SimulatedAttribution::SentEvent> SimulatedAttribution::Events() const {
    // The copy is made while the guard still holds, so the caller gets a snapshot that later
    // events do not change.
    std::lock_guard guard(lock);
    return events;
}

std::vector<SimulatedAttribution::Revenue> SimulatedAttribution::Revenues() const {
    std::lock_guard guard(lock);
    return revenues;
}

bool SimulatedAttribution::RevenueStarted() const {
    std::lock_guard guard(lock);
    return revenueStarted;
}

bool SimulatedAttribution::RevenueDebug() const {
    std::lock_guard guard(lock);
    return revenueDebug;
}

void AttributionStartup::Start() {
    // The braces fill Settings by position, so this order must follow the one Settings declares.
    DeviceServices::Attribution().StartSdk({devKey, appId, isDebug, getConversionData});
}

}  // namespace eng
