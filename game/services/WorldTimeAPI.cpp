/*
 * Keeps a base time and the engine's real-time reading taken with it, and answers "now" by adding
 * the seconds passed since. GetRealDateTimeFromAPI sets the base: it repeats on connection errors
 * and finishes on any other result, with either the service's time or the device's. The base is
 * static, so the time can be read without an instance, while Awake keeps one object alive across
 * scenes for the fetch and its popup.
 */
#include "game/services/WorldTimeAPI.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/net/NetServices.h"
#include "game/ui/popups/UIConfirmPopup.h"

namespace {

// The reply's date and time, or nothing when the body is not a JSON object
// with a readable "datetime".
std::optional<eng::DateTime> ReadReply(const std::string& body) {
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is rejected below.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto member = json.find("datetime");
    // The type is checked before get, which would throw on a number or null.
    if (member == json.end() || !member->is_string()) return std::nullopt;
    return WorldTimeAPI::ParseDateTime(member->get<std::string>());
}

// Whether `text` starts with `pattern`, where 'd' stands for any ASCII digit.
bool Matches(std::string_view text, std::string_view pattern) {
    // The length check keeps text[i] in range for the whole pattern; longer text is fine, as only
    // its start is compared.
    if (text.size() < pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = text[i];
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i]) return false;
    }
    return true;
}

}  // namespace

bool WorldTimeAPI::CloseToDeviceClock(eng::DateTime reply, eng::DateTime device) {
    // The difference is signed, so both limits are needed: a 1970 reply against a 2024 device
    // gives roughly -19,700 days and fails the lower one. Exactly 1827 days either way still
    // passes.
    const double days = (reply - device).TotalDays();
    return days <= kMostDaysFromDeviceClock && days >= -kMostDaysFromDeviceClock;
}

eng::DateTime WorldTimeAPI::GetCurrentDateTime() {
    if (_currentDateTime == eng::DateTime::MinValue()) return eng::Services::Device().LocalNow();
    // If the base is 10:00:00, taken at real-time second 12, a call at second 72 answers 10:01:00.
    // Changing the device clock in between has no effect.
    return _currentDateTime.AddSeconds(eng::Time::realtimeSinceStartup() - _baseRealtime);
}

eng::DateTime WorldTimeAPI::Today() {
    return GetCurrentDateTime().Date();
}

std::optional<eng::DateTime> WorldTimeAPI::ParseDateTime(std::string_view text) {
    // "dddd-dd-dd" at the start, and the first "dd:dd:dd" anywhere.
    if (!Matches(text, "dddd-dd-dd")) return std::nullopt;
    constexpr std::string_view kTime = "dd:dd:dd";
    // For "2024-05-06T07:08:09.12+02:00" the scan stops at index 11 and "2024-05-06 07:08:09" is
    // parsed. The offset is dropped without conversion, so the result stays in the reply's own
    // local time.
    for (size_t at = 0; at + kTime.size() <= text.size(); ++at) {
        if (!Matches(text.substr(at), kTime)) continue;
        const std::string date(text.substr(0, 10)), time(text.substr(at, kTime.size()));
        return eng::DateTime::Parse(eng::Format("{0} {1}", date, time));
    }
    return std::nullopt;
}

void WorldTimeAPI::SetBase(eng::DateTime base) {
    // The two values form a pair: replacing one without the other would shift every later reading.
    _currentDateTime = base;
    _baseRealtime = eng::Time::realtimeSinceStartup();
}

void WorldTimeAPI::Awake() {
    // A second copy, such as one from a reloaded scene, removes its whole game object and leaves
    // the first in charge.
    if (Instance && Instance.Get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    Instance = this;
    eng::DontDestroyOnLoad(gameObject());
}

void WorldTimeAPI::Update() {
    // It runs on below zero, which is harmless because it is only tested for being at or under
    // zero.
    cooldownEnd -= eng::Time::deltaTime();
}

eng::Routine WorldTimeAPI::GetRealDateTimeFromAPI() {
    // The loading screen owns this routine; this object may go before it ends.
    eng::Ref<WorldTimeAPI> self(this);
    while (true) {
        eng::HttpRequest request =
            eng::NetServices::Http().Get(API_URL, {.timeoutSeconds = kRequestTimeoutSeconds});
        eng::Log::Info("#TestTime getting real datetime...");
        // The engine clock bounds the wait too, so a stalled server cannot hold
        // the loading screen past the time-out whatever the socket does.
        const double deadline = eng::Time::unscaledTime() + kRequestTimeoutSeconds;
        auto answered = [request, deadline] {
            return request.Done() || eng::Time::unscaledTime() >= deadline;
        };
        co_await eng::Until(answered);
        const bool timedOut = !request.Done();
        if (timedOut) request.Abort();
        // Checked after each wait, because the lines that follow use members that are gone once
        // the object is destroyed.
        if (!self) co_return;

        const eng::HttpResponse& response = request.Response();
        if (response.result == eng::HttpResult::ConnectionError) {
            eng::Log::Warning("#TestTime Error: " +
                              (timedOut ? std::string("Request timeout") : response.error));
            // The popup is not raised again while it shows, nor in the three seconds after an
            // answer hid it.
            if (!PopupShowing() && cooldownEnd <= 0) ShowNoInternetPopup();
            co_await eng::RealSeconds(checkInterval);
            if (!self) co_return;
            continue;
        }

        std::optional<eng::DateTime> fetched;
        // An HTTP error skips the block below, so its own message is what gets logged.
        std::string fault = response.error;
        if (response.result == eng::HttpResult::Success) {
            fetched = ReadReply(response.body);
            const eng::DateTime device = eng::Services::Device().LocalNow();
            if (!fetched) {
                fault = "The reply holds no readable datetime";
            } else if (!CloseToDeviceClock(*fetched, device)) {
                fault = eng::Format("The reply's time {0} is more than {1} days from the device clock {2}",
                                    fetched->ToString(), static_cast<int>(kMostDaysFromDeviceClock),
                                    device.ToString());
                // Emptying the value sends a disbelieved reply down the same device-clock branch
                // as an unreadable one.
                fetched.reset();
            }
        }
        // The service answered, so the network is there: the popup goes either way.
        if (PopupShowing()) {
            HideInternetPopup();
            cooldownEnd = 3;
        }
        if (fetched) {
            SetBase(*fetched);
            IsTimeLoaded = true;
            eng::Log::Info("#TestTime Success.");
        } else {
            // IsTimeLoaded is left as it was, so callers can tell this fallback from a fetched
            // time.
            SetBase(eng::Services::Device().LocalNow());
            eng::Log::Warning("#TestTime Error: " + fault);
        }
        co_return;
    }
}

bool WorldTimeAPI::PopupShowing() const {
    const UIConfirmPopup* popup = noInternetPopup.Get();
    return popup != nullptr && popup->isShowing;
}

void WorldTimeAPI::ShowNoInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->ShowNoInternet();
}

void WorldTimeAPI::HideInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->Hide();
}
