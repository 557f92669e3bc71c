/*
 * Forwards analytics events and user properties to the device's analytics service. The public
 * overloads only shape their arguments; each ends in Send or SendProperty, which test the
 * readiness flag and return silently while it is false. Nothing is stored here, so the two helpers
 * are the whole of the control flow.
 */
#include "game/services/GAManager.h"

#include "engine/core/Format.h"
#include "engine/device/DeviceServices.h"
#include "game/services/FirebaseManager.h"

namespace Orvik::Firebase::Analytics {

namespace {

// The SDK's standard names for the virtual-currency events.
constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
constexpr const char* kParameterValue = "value";
constexpr const char* kParameterItemName = "item_name";

// A new event overload has to end here rather than call the service itself, or it would skip the
// readiness gate.
void Send(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters) {
    if (!GAManager::IsReady()) return;
    eng::DeviceServices::Analytics().LogEvent(name, parameters);
}

void SendProperty(const std::string& name, const std::string& value) {
    if (!GAManager::IsReady()) return;
    eng::DeviceServices::Analytics().SetUserProperty(name, value);
}

}  // namespace

// Read afresh on each call, so events start to pass as soon as the flag turns true, with no signal
// to this class.
bool GAManager::IsReady() {
    return FirebaseManager::Instance()->isInitialized;
}

void GAManager::LogEvent(const std::string& name) {
    Send(name, {});
}
void GAManager::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    Send(name, {{parameter, value}});
}
void GAManager::LogEvent(const std::string& name, const std::string& parameter, const char* value) {
    Send(name, {{parameter, std::string(value)}});
}
void GAManager::LogEvent(const std::string& name, const std::string& parameter, int32_t value) {
    // Widened so that 32-bit and 64-bit integers reach the service as the same type.
    Send(name, {{parameter, static_cast<int64_t>(value)}});
}
void GAManager::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    Send(name, {{parameter, value}});
}
void GAManager::LogEvent(const std::string& name, const std::string& parameter, double value) {
    Send(name, {{parameter, value}});
}
void GAManager::LogEvent(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters) {
    Send(name, parameters);
}
void GAManager::LogEvent(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& parameters) {
    // The pairs are rebuilt as the service's parameter type, keeping their order; an empty list
    // sends the bare event.
    std::vector<eng::AnalyticsParameter> sent;
    sent.reserve(parameters.size());
    for (const auto& [parameter, value] : parameters) sent.push_back({parameter, value});
    Send(name, sent);
}

// A checkpoint without a path counts as path 0: Checkpoint(7) sends "checkpoint_00_07".
void GAManager::Checkpoint(int number) {
    Checkpoint(0, number);
}
void GAManager::Checkpoint(int path, int number) {
    // The numbers are part of the event's name, not parameters: path 1, number 12 gives
    // "checkpoint_01_12".
    Send(eng::Format("checkpoint_{0:D2}_{1:D2}", path, number), {});
}

void GAManager::SetUserProperty(const std::string& name, const std::string& value) {
    SendProperty(name, value);
}
// Properties travel as text, so numbers and flags are converted before the shared helper.
void GAManager::SetUserProperty(const std::string& name, int32_t value) {
    SendProperty(name, eng::ToText(value));
}
void GAManager::SetUserProperty(const std::string& name, int64_t value) {
    SendProperty(name, eng::ToText(value));
}
void GAManager::SetUserProperty(const std::string& name, bool value) {
    SendProperty(name, eng::ToText(value));
}

void GAManager::VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source) {
    // Earning names where the currency came from, under "source"; spending names what it bought,
    // under the item name key.
    Send(kEventEarnVirtualCurrency, {{kParameterVirtualCurrencyName, currency}, {kParameterValue, value}, {"source", source}});
}
void GAManager::VirtualCurrencySpent(const std::string& currency, double value, const std::string& item) {
    Send(kEventSpendVirtualCurrency,
         {{kParameterVirtualCurrencyName, currency}, {kParameterValue, value}, {kParameterItemName, item}});
}

}  // namespace Orvik::Firebase::Analytics
