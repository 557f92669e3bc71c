// The game's clock for every reward timer. While the loading screen waits it
// fetches the date and time once from a world-time service; "now" is then
// that time plus the real seconds since the fetch. Until a base is set the
// device clock stands in, so no timer ever reads a year-1 date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "game/ui/popups/UIConfirmPopup.h"

class WorldTimeAPI : public eng::Behaviour {
    ENG_TYPE(WorldTimeAPI, eng::Behaviour)
public:
    static constexpr double kRequestTimeoutSeconds = 3;
    // A reply further than five years from the device clock is not believed
    // (a service whose own clock is broken, 9999 or 1970): the device clock
    // is the base then. Nearer than that, the service wins, so moving the
    // device's date does not move the game's timers.
    static constexpr double kMostDaysFromDeviceClock = 1827;

    static inline eng::Ref<WorldTimeAPI> Instance;

    // Its own no-internet popup, set in the scene.
    eng::Ref<UIConfirmPopup> noInternetPopup;
    // Wait between failed attempts.
    float checkInterval = 3;
    // Holds the popup back after a success that hid it; falls by the frame time.
    float cooldownEnd = 0;
    // Must answer a JSON object whose "datetime" starts with the date.
    std::string API_URL = "https://worldtimeapi.org/api/ip";

    // Set only by a successful fetch; a device-clock base leaves it false.
    static inline bool IsTimeLoaded = false;
    // The base time; year 1 means none yet (the device clock answers then).
    static inline eng::DateTime _currentDateTime{};
    // realtimeSinceStartup when the base was taken; 0 is the application start.
    static inline double _baseRealtime = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("noInternetPopup", noInternetPopup);
        v("checkInterval", checkInterval);
        v("cooldownEnd", cooldownEnd);
        v("API_URL", API_URL);
    }

    static eng::DateTime GetCurrentDateTime();
    static eng::DateTime Today();
    // The date and time written at the start of a reply's "datetime",
    // fractions and zone dropped; nothing when there is none.
    static std::optional<eng::DateTime> ParseDateTime(std::string_view text);
    // Whether a reply lies within kMostDaysFromDeviceClock of the device's time.
    static bool CloseToDeviceClock(eng::DateTime reply, eng::DateTime device);

    void Awake() override;
    void Update() override;

    // Fetches the base; retries every checkInterval on network errors, takes
    // the device clock when the service answers with an error, an unreadable
    // reply or a time far from the device's. The loading screen awaits it.
    eng::Routine GetRealDateTimeFromAPI();

    void ShowNoInternetPopup();
    void HideInternetPopup();

private:
    static void SetBase(eng::DateTime base);
    bool PopupShowing() const;
};
