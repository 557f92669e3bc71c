// The remote-configuration service, as the game's manager reaches it:
// defaults under text keys, a fetch from the server (its task ends canceled,
// faulted or completed; the last fetch's status, failure reason, throttle end
// and fetch time are read afterwards), activation of what was fetched, each
// key's value with its source and its readings, and a listener that hears of
// keys changed on the server while the game runs (or of an error). Task
// continuations run where the task says: ContinueWith on the service's
// thread, ContinueWithOnMainThread on the main thread. Reached through
// DeviceServices::RemoteConfig(); the desktop's is a simulation.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/device/ServiceTask.h"

namespace eng {

class RemoteConfigService {
public:
    // Static: no value anywhere; remote: fetched from the server; default: from SetDefaultsAsync.
    enum class ValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    enum class ConfigUpdateError { None, Unknown, StreamError, MessageInvalid, NotFetched, Unavailable };

    // A reading of a value as one type: the value, or why the text is not of that type.
    template <class T>
    struct Reading {
        std::optional<T> value;
        std::string error;
        explicit operator bool() const { return value.has_value(); }
    };

    class ConfigValue {
    public:
        ConfigValue() = default;
        ConfigValue(std::string text, ValueSource source) : text(std::move(text)), source(source) {}
        ValueSource Source() const { return source; }
        const std::string& StringValue() const { return text; }
        Reading<double> DoubleValue() const;
        Reading<int64_t> LongValue() const;
        Reading<bool> BooleanValue() const;
        std::vector<uint8_t> ByteArrayValue() const { return {text.begin(), text.end()}; }

    private:
        std::string text;
        ValueSource source = ValueSource::StaticValue;
    };

    struct ConfigInfo {
        DateTime fetchTime;
        DateTime throttledEndTime;
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    };

    struct ConfigUpdate {
        std::vector<std::string> updatedKeys;
        ConfigUpdateError error = ConfigUpdateError::None;
    };

    virtual ~RemoteConfigService() = default;

    // Values keyed by text: JSON texts, numbers and bools, written as their text.
    virtual ServiceTask<> SetDefaultsAsync(const std::map<std::string, Json>& defaults) = 0;
    // Zero cache expiration: always ask the server.
    virtual ServiceTask<> FetchAsync(TimeSpan cacheExpiration) = 0;
    // True when fetched values were made active.
    virtual ServiceTask<bool> ActivateAsync() = 0;
    virtual ConfigInfo Info() = 0;
    virtual ConfigValue GetValue(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() = 0;

    // Raised with the service and the update; the listener joins and leaves at will.
    Event<RemoteConfigService*, const ConfigUpdate&> OnConfigUpdateListener;
};

ENG_ENUM(RemoteConfigService::ValueSource, StaticValue, RemoteValue, DefaultValue)
ENG_ENUM(RemoteConfigService::LastFetchStatus, Success, Failure, Pending)
ENG_ENUM(RemoteConfigService::FetchFailureReason, Invalid, Throttled, Error)
ENG_ENUM(RemoteConfigService::ConfigUpdateError, None, Unknown, StreamError, MessageInvalid, NotFetched,
         Unavailable)

}  // namespace eng
