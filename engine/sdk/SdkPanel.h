// The Development panel of the simulated services: in Development builds
// F9 opens it over the game ("SdkPanel"), and each row's button steps one
// setting of the profile in use, applied at once to the running simulations
// (fill rates, latencies, start outcomes, rewarded outcomes, the test ad's
// countdown and viewer, consent, the dependency check, the remote fetch, the
// review), with the journal's latest lines below. The game enables it.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Runtime;

class SdkPanel {
public:
    // Development builds only; off by default.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Makes the world's key open and close the panel.
    static void Attach(Runtime& runtime);
    // Main thread.
    static void Toggle();
    static bool Showing();
    // Each row as shown: "Network B fill: 100 %".
    static std::vector<std::string> Rows();
    // As if the row's button were pressed; false when there is no such row.
    static bool Step(const std::string& rowName);
};

}  // namespace eng
