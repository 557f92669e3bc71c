/*
 * Turns each event and user property into one log line, then appends it to a list in memory. One
 * mutex guards both lists, and readers get copies, so they can walk a result while other threads
 * go on recording.
 */
#include "engine/device/Analytics.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

std::string ValueText(const AnalyticsParameter& parameter) {
    struct Writer {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int64_t number) const { return ToText(number); }
        std::string operator()(double number) const { return ToText(number); }
    };
    return std::visit(Writer{}, parameter.value);
}

}  // namespace

void RecordingAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "Analytics event " + name;
    // An event spend_virtual_currency with the integer 5 as its value reads "Analytics event
    // spend_virtual_currency value=5".
    for (const AnalyticsParameter& parameter : parameters) line += " " + parameter.name + "=" + ValueText(parameter);
    Log::Info(line);
    // Taken after the logging, so no thread waits here for another's log output.
    std::lock_guard guard(lock);
    events.push_back({name, parameters});
}

void RecordingAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Log::Info("Analytics user property " + name + "=" + value);
    std::lock_guard guard(lock);
    // A name set twice keeps both entries, the later one last.
    properties.emplace_back(name, value);
}

std::vector<AnalyticsEvent> RecordingAnalytics::Events() const {
    std::lock_guard guard(lock);
    return events;
}

std::vector<std::pair<std::string, std::string>> RecordingAnalytics::UserProperties() const {
    std::lock_guard guard(lock);
    return properties;
}

void RecordingAnalytics::Clear() {
    std::lock_guard guard(lock);
    events.clear();
    properties.clear();
}

}  // namespace eng
