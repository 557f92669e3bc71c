/*
 * Acts out a remote configuration server from a profile, moving values through maps guarded by the
 * service's lock. A fetch takes the profile's server values and marks them fresh, activation
 * copies fresh values into the active map, and GetValue looks in the active map before the
 * defaults. Values are stored as text and parsed at each typed read. Results and listener calls
 * are posted to the service's thread, so an activation finds new values only if a fetch was
 * delivered, or an update pushed, before it runs.
 */
#include "engine/sdk/SimulatedRemoteConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/core/Services.h"

namespace eng {

namespace {

// dump() would put quotes around a string, so strings are taken as they are. The JSON string "12"
// and the number 12 both become the text 12, and LongValue reads either.
std::string ValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Plain decimal text: a sign, digits, a fraction, an exponent; no blanks,
// no hexadecimal, no "inf" or "nan".
bool DecimalText(const std::string& t, bool whole) {
    size_t i = 0;
    // Needs at least one digit each time, so ".5", "5." and "1e" are refused. "-1.5e3" passes as
    // sign, 1, .5 and e3.
    auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (!digits()) return false;
    if (whole) return i == t.size();
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        if (!digits()) return false;
    }
    // Text left over, as in "12abc", fails here. The callers depend on this, since they give
    // strtod and strtoll no end pointer and would not notice where parsing stopped.
    return i == t.size();
}

}  // namespace

RemoteConfigService::Reading<double> RemoteConfigService::ConfigValue::DoubleValue() const {
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const double value = DecimalText(text, false) ? std::strtod(text.c_str(), nullptr) : 0;
    // The 0 used for malformed text never gets out, because the same check refuses it here. A
    // well-formed number can still be too large: "1e999" overflows and is refused.
    if (!DecimalText(text, false) || errno == ERANGE || !std::isfinite(value))
        return {std::nullopt, Quoted(text) + " is not a number"};
    return {value, {}};
}

RemoteConfigService::Reading<int64_t> RemoteConfigService::ConfigValue::LongValue() const {
    errno = 0;
    // Base 10 is fixed, so a leading zero does not mean octal: "010" reads as 10.
    const long long value = DecimalText(text, true) ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    // strtoll clamps what does not fit and sets ERANGE, so 9223372036854775808 is refused instead
    // of reading as one less.
    if (!DecimalText(text, true) || errno == ERANGE)
        return {std::nullopt, Quoted(text) + " is not a whole number"};
    return {static_cast<int64_t>(value), {}};
}

RemoteConfigService::Reading<bool> RemoteConfigService::ConfigValue::BooleanValue() const {
    // Only these exact lower-case words count, the same ones ValueText writes for booleans; "True"
    // and "1" are refused.
    if (text == "true") return {true, {}};
    if (text == "false") return {false, {}};
    return {std::nullopt, Quoted(text) + " is not true or false"};
}

SimulatedRemoteConfig::SimulatedRemoteConfig(const RemoteConfigProfile& profile, SdkThreadMode mode,
                                             uint32_t seed)
    : SimulatedService("remoteConfig", mode, seed), profile(profile) {}

// A fetch already under way keeps the latency and task ending of the old profile, but takes its
// status, failure reason and server values from the new one when it is delivered.
void SimulatedRemoteConfig::SetProfile(const RemoteConfigProfile& p) {
    std::lock_guard guard(lock);
    profile = p;
}

RemoteConfigProfile SimulatedRemoteConfig::Profile() const {
    std::lock_guard guard(lock);
    return profile;
}

ServiceTask<> SimulatedRemoteConfig::SetDefaultsAsync(const std::map<std::string, Json>& values) {
    Call("SetDefaultsAsync keys=" + std::to_string(values.size()));
    {
        std::lock_guard guard(lock);
        // Defaults apply at the call, before the task completes. Keys from earlier calls stay
        // unless they are given again.
        for (const auto& [key, value] : values) defaults[key] = ValueText(value);
    }
    ServiceTask<> task = NewTask<NoResult>("SetDefaultsAsync");
    Deliver<SimulatedRemoteConfig>("SetDefaultsAsync completed", 0,
                                   [task](SimulatedRemoteConfig&) { task.SetResult({}); });
    return task;
}

ServiceTask<> SimulatedRemoteConfig::FetchAsync(TimeSpan cacheExpiration) {
    Call("FetchAsync cacheExpiration=" + std::to_string(cacheExpiration.TotalSeconds()) + "s");
    double latency;
    TaskStatus ending;
    {
        std::lock_guard guard(lock);
        latency = random.Range(profile.fetchLatencySeconds.min, profile.fetchLatencySeconds.max);
        ending = profile.fetchTask;
    }
    ServiceTask<> task = NewTask<NoResult>("FetchAsync");
    Deliver<SimulatedRemoteConfig>(
        "FetchAsync ended " + EnumName(ending), latency, [task, ending](SimulatedRemoteConfig& self) {
            {
                std::lock_guard guard(self.lock);
                // One clock reading serves both times, so a throttle of 60 seconds ends exactly 60
                // seconds after the recorded fetch time.
                const DateTime now = Services::Device().UtcNow();
                self.info.fetchTime = now;
                self.info.lastFetchStatus = self.profile.lastFetchStatus;
                self.info.lastFetchFailureReason = self.profile.failureReason;
                self.info.throttledEndTime = now + TimeSpan::FromSeconds(self.profile.throttleSeconds);
                // The recorded status, not the task's ending, decides whether values arrive. The
                // profile sets the two separately, so a task can complete while the status reports
                // a failure and nothing is taken.
                if (self.profile.lastFetchStatus == LastFetchStatus::Success) {
                    self.fetched = self.profile.serverValues;
                    self.fresh = true;
                }
            }
            // The lock has been released by now, so whatever the result sets going does not start
            // while this callback holds it.
            if (ending == TaskStatus::Completed)
                task.SetResult({});
            else if (ending == TaskStatus::Faulted)
                task.SetFaulted("simulated: the fetch failed");
            else
                task.SetCanceled();
        });
    return task;
}

ServiceTask<bool> SimulatedRemoteConfig::ActivateAsync() {
    Call("ActivateAsync");
    ServiceTask<bool> task = NewTask<bool>("ActivateAsync");
    Deliver<SimulatedRemoteConfig>("ActivateAsync ended", 0, [task](SimulatedRemoteConfig& self) {
        // Having nothing new still completes the task, with false. If a fetch takes 2 seconds and
        // activation is called right after it, the activation is delivered first and gives false.
        bool ok, changed = false;
        {
            std::lock_guard guard(self.lock);
            ok = self.profile.activationSucceeds;
            // A failed activation leaves the fresh mark set, so a later one can still apply the
            // same values.
            if (ok && self.fresh) {
                for (const auto& [key, value] : self.fetched) self.active[key] = value;
                changed = true;
                self.fresh = false;
            }
        }
        if (ok)
            task.SetResult(changed);
        else
            task.SetFaulted("simulated: the activation failed");
    });
    return task;
}

RemoteConfigService::ConfigInfo SimulatedRemoteConfig::Info() {
    std::lock_guard guard(lock);
    return info;
}

RemoteConfigService::ConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) {
    std::lock_guard guard(lock);
    // Fetched values are not consulted until activated. With a default of 5 and a fetched 7, the
    // key reads 5 before activation and 7 after it.
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::DefaultValue};
    // An unknown key is not an error here; the caller can tell by the static source.
    return {"", ValueSource::StaticValue};
}

std::vector<std::string> SimulatedRemoteConfig::Keys() {
    std::lock_guard guard(lock);
    // The set drops keys found in both maps and returns the names sorted.
    std::set<std::string> keys;
    for (const auto& [key, value] : active) keys.insert(key);
    for (const auto& [key, value] : defaults) keys.insert(key);
    return {keys.begin(), keys.end()};
}

void SimulatedRemoteConfig::PushUpdate(const std::map<std::string, std::string>& values) {
    std::string names;
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) {
        // The callback gets its own list of keys, because it may run after the caller's map is
        // gone.
        keys.push_back(key);
        names += (names.empty() ? "" : ",") + key;
    }
    Call("PushUpdate keys=" + names);
    {
        std::lock_guard guard(lock);
        for (const auto& [key, value] : values) {
            // The profile is updated too, because the next successful fetch replaces the whole
            // fetched map and would otherwise lose the pushed value.
            profile.serverValues[key] = value;
            fetched[key] = value;
        }
        // Set before the listener is posted, so a listener that activates at once finds the new
        // values.
        fresh = true;
    }
    Deliver<SimulatedRemoteConfig>(
        "OnConfigUpdateListener keys=" + names, 0, [keys](SimulatedRemoteConfig& self) {
            self.OnConfigUpdateListener.Invoke(&self, ConfigUpdate{keys, ConfigUpdateError::None});
        });
}

// Stored values and the fresh mark stay as they are; the listener gets the error with no keys.
void SimulatedRemoteConfig::PushError(ConfigUpdateError error) {
    Call("PushError " + EnumName(error));
    Deliver<SimulatedRemoteConfig>("OnConfigUpdateListener error=" + EnumName(error), 0,
                                   [error](SimulatedRemoteConfig& self) {
                                       self.OnConfigUpdateListener.Invoke(&self, ConfigUpdate{{}, error});
                                   });
}

}  // namespace eng
