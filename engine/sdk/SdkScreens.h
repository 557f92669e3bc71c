// The simulated services' own screens, drawn as ordinary UI above the
// game's (in the window and headless alike), in English, with named objects
// a script can tap:
//   "SdkTestAd"          a full-screen test ad: "SdkTestAd/Countdown" counts
//                        down, then "SdkTestAd/Close" shows; tapping
//                        "SdkTestAd/LearnMore" is a click on the ad;
//   "SdkBanner", "SdkMRec"  a banner strip and a medium rectangle, one per unit;
//   "SdkConsent", "SdkPrivacyOptions", "SdkReview"  dialogs whose buttons are
//                        named after their choices ("SdkConsent/Consent").
// Main thread only; the services post here from their threads.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/sdk/AdNetworkB.h"

namespace eng {

class GameObject;

class SdkScreens {
public:
    static constexpr int kSortingOrder = 30000;

    struct TestAd {
        // "Rewarded", "Interstitial", "App open".
        std::string format;
        bool rewarded = false;
        double countdownSeconds = 5;
        // The close button shows at once (the viewer may leave before the reward).
        bool closeEarly = false;
        // A simulated viewer taps close this long after it shows; below 0 a person does.
        double viewerCloseAfterSeconds = -1;
        // Pause the game (and hold its world still) while the ad is up.
        bool pausesGame = true;
        std::function<void()> onCountdownEnd;
        std::function<void()> onClick;
        std::function<void()> onClosed;
    };
    static void ShowTestAd(TestAd ad);
    static bool TestAdShowing();
    // As if the viewer tapped close (a test's or the panel's); false when none shows or it cannot close yet.
    static bool CloseTestAd();

    // A strip ("SdkBanner" or "SdkMRec") of one unit, placed at a position
    // with a size in density-independent points.
    struct Strip {
        std::string kind;
        std::string unitId;
        AdNetworkB::AdViewPosition position = AdNetworkB::AdViewPosition::BottomCenter;
        // Used instead of the position when set: the top-left corner in points from the top left.
        bool custom = false;
        glm::vec2 customPoint{0};
        glm::vec2 sizePoints{320, 50};
        glm::vec4 background{0.98f, 0.86f, 0.55f, 1};
        std::string caption;
        std::function<void()> onClick;
    };
    // Replaces the unit's strip of that kind, if any.
    static void ShowStrip(Strip strip);
    static void HideStrip(const std::string& kind, const std::string& unitId);
    static bool StripShowing(const std::string& kind, const std::string& unitId);

    struct Dialog {
        std::string name;
        std::string title;
        std::string text;
        // Button names and captions, in order; a choice closes the dialog.
        std::vector<std::pair<std::string, std::string>> buttons;
        // A row of five stars ("Star1" to "Star5") above the buttons.
        bool stars = false;
        std::function<void(const std::string& choice)> onChoice;
    };
    static void ShowDialog(Dialog dialog);
    static bool DialogShowing(const std::string& name);
    // As if the button were tapped; false when the dialog or button is not there.
    static bool Choose(const std::string& dialog, const std::string& button);

    // Every screen gone (a world's end or a test's).
    static void CloseAll();
};

}  // namespace eng
