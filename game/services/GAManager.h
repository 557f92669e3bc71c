// The one door to analytics. Every call is dropped, not queued, until the
// analytics manager reports ready; callers need no instance.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Analytics.h"
#include "game/framework/SingletonComponent.h"

namespace Orvik::Firebase::Analytics {

class GAManager : public Orvik::Utilities::SingletonComponent<GAManager> {
    ENG_TYPE_NAMED(GAManager, Orvik::Utilities::SingletonComponent<GAManager>,
                   "Orvik.Firebase.Analytics.GAManager")

    // The gate: the analytics manager's initialised flag.
    static bool IsReady();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& parameter, const char* value);
    static void LogEvent(const std::string& name, const std::string& parameter, int32_t value);
    static void LogEvent(const std::string& name, const std::string& parameter, int64_t value);
    static void LogEvent(const std::string& name, const std::string& parameter, double value);
    static void LogEvent(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters);
    // Text parameters in list order, as the game's own events send them.
    static void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);

    static void Checkpoint(int number);
    // "checkpoint_" + path + "_" + number, each padded with "0" to two digits.
    static void Checkpoint(int path, int number);

    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserProperty(const std::string& name, int32_t value);
    static void SetUserProperty(const std::string& name, int64_t value);
    static void SetUserProperty(const std::string& name, bool value);

    static void VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source);
    static void VirtualCurrencySpent(const std::string& currency, double value, const std::string& item);
};

}  // namespace Orvik::Firebase::Analytics
