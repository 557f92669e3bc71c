// How the simulated services answer: per service its thread mode, its
// outcomes (fill rates, latencies in engine seconds, error codes, init
// failure or silence, display failures, duplicate rewards and closes before
// the reward, consent answers, the dependency status, remote values and the
// fetch's outcome, the review's results) and scripts of outcomes that are
// used, call by call, before anything is drawn. A JSON file under assets/
// gives the desktop's (assets/sdk/desktop.json); `isles --sdk-profile FILE`
// gives another. Reading is strict: an unknown field, a wrong type or a value
// out of range refuses the file, naming the file and the field.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/device/Analytics.h"
#include "engine/device/InAppReview.h"
#include "engine/sdk/AdNetworkA.h"
#include "engine/sdk/ConsentService.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/ServiceThread.h"

namespace eng {

// Seconds drawn evenly from [min, max]; a JSON number gives both.
struct SecondsRange {
    double min = 0;
    double max = 0;
};

// Succeed; Fail (the completion says the start failed, or brings no
// status); Silent (no completion ever); SucceedWithoutMap (network A: a
// status without its adapter map).
enum class InitOutcome { Succeed, Fail, Silent, SucceedWithoutMap };
ENG_ENUM(InitOutcome, Succeed, Fail, Silent, SucceedWithoutMap)

// What one load gives. Network A's completion can also bring both an ad and
// an error, or neither; network B knows only the first two.
enum class LoadOutcome { Fill, NoFill, AdAndError, Neither };
ENG_ENUM(LoadOutcome, Fill, NoFill, AdAndError, Neither)

struct LoadStep {
    LoadOutcome outcome = LoadOutcome::Fill;
    // Of a failed load; -1 draws one of the format's no-fill codes.
    int errorCode = -1;
    // -1 draws from the format's latency.
    double latencySeconds = -1;

    template <class V>
    void Visit(V& v) {
        v("outcome", outcome);
        v("errorCode", errorCode);
        v("latencySeconds", latencySeconds);
    }
};

// What happens once a full-screen ad is asked to show.
enum class ShowOutcome { Watched, DisplayFailure, ClosedBeforeReward, DuplicateReward };
ENG_ENUM(ShowOutcome, Watched, DisplayFailure, ClosedBeforeReward, DuplicateReward)

struct AdFormatProfile {
    double fillRate = 1;
    SecondsRange loadLatencySeconds{0.5, 1.5};
    // Drawn for a failed load.
    std::vector<int> noFillCodes{3};
    double displayFailureRate = 0;
    // Per impression, in currency units.
    double revenue = 0.002;
    std::vector<LoadStep> loadScript;
    std::vector<ShowOutcome> showScript;

    static AdFormatProfile WithCodes(std::vector<int> codes) {
        AdFormatProfile f;
        f.noFillCodes = std::move(codes);
        return f;
    }

    template <class V>
    void Visit(V& v) {
        v("fillRate", fillRate);
        v("loadLatencySeconds", loadLatencySeconds);
        v("noFillCodes", noFillCodes);
        v("displayFailureRate", displayFailureRate);
        v("revenue", revenue);
        v("loadScript", loadScript);
        v("showScript", showScript);
    }
};

struct ThreadModes {
    SdkThreadMode networkA = SdkThreadMode::LockstepWorker;
    SdkThreadMode networkB = SdkThreadMode::LockstepWorker;
    SdkThreadMode consent = SdkThreadMode::LockstepWorker;
    SdkThreadMode remoteConfig = SdkThreadMode::LockstepWorker;
    SdkThreadMode analytics = SdkThreadMode::MainLoop;
    SdkThreadMode attribution = SdkThreadMode::LockstepWorker;
    SdkThreadMode review = SdkThreadMode::MainLoop;

    template <class V>
    void Visit(V& v) {
        v("networkA", networkA);
        v("networkB", networkB);
        v("consent", consent);
        v("remoteConfig", remoteConfig);
        v("analytics", analytics);
        v("attribution", attribution);
        v("review", review);
    }
};

// The test screen of a full-screen ad.
struct FullScreenProfile {
    // Before the close button shows; a rewarded ad pays when it ends.
    double countdownSeconds = 5;
    // A simulated viewer taps close this long after it shows; below 0 a person does.
    double viewerCloseAfterSeconds = -1;
    // The game is paused (and its world stands still) while the ad is up, as on a phone.
    bool pausesGame = true;

    template <class V>
    void Visit(V& v) {
        v("countdownSeconds", countdownSeconds);
        v("viewerCloseAfterSeconds", viewerCloseAfterSeconds);
        v("pausesGame", pausesGame);
    }
};

struct NetworkAProfile {
    InitOutcome initialize = InitOutcome::Succeed;
    SecondsRange initLatencySeconds{0.2, 0.6};
    std::map<std::string, AdNetworkA::AdapterState> adapters{
        {"SimulatedAdapter", AdNetworkA::AdapterState::Ready}};
    AdFormatProfile appOpen;
    AdFormatProfile interstitial;
    AdFormatProfile native;
    std::string currency = "USD";
    // Native parts whose registration is refused: "icon", "headline", "adChoices",
    // "callToAction", "advertiser", "body", "store", "price".
    std::vector<std::string> refusedParts;
    double starRating = 4.5;

    template <class V>
    void Visit(V& v) {
        v("initialize", initialize);
        v("initLatencySeconds", initLatencySeconds);
        v("adapters", adapters);
        v("appOpen", appOpen);
        v("interstitial", interstitial);
        v("native", native);
        v("currency", currency);
        v("refusedParts", refusedParts);
        v("starRating", starRating);
    }
};

struct NetworkBProfile {
    InitOutcome initialize = InitOutcome::Succeed;
    SecondsRange initLatencySeconds{0.2, 0.6};
    // This network's no-fill code is 204.
    AdFormatProfile appOpen = AdFormatProfile::WithCodes({204});
    AdFormatProfile interstitial = AdFormatProfile::WithCodes({204});
    AdFormatProfile rewarded = AdFormatProfile::WithCodes({204});
    AdFormatProfile banner = AdFormatProfile::WithCodes({204});
    AdFormatProfile mrec = AdFormatProfile::WithCodes({204});
    double duplicateRewardRate = 0;
    double closeBeforeRewardRate = 0;
    std::string rewardLabel = "coins";
    int rewardAmount = 1;
    // A banner whose automatic refresh runs loads again this often.
    double bannerRefreshSeconds = 30;
    // Density-independent points of a phone's adaptive banner.
    double adaptiveBannerHeight = 50;
    std::string networkName = "SimulatedNetwork";

    template <class V>
    void Visit(V& v) {
        v("initialize", initialize);
        v("initLatencySeconds", initLatencySeconds);
        v("appOpen", appOpen);
        v("interstitial", interstitial);
        v("rewarded", rewarded);
        v("banner", banner);
        v("mrec", mrec);
        v("duplicateRewardRate", duplicateRewardRate);
        v("closeBeforeRewardRate", closeBeforeRewardRate);
        v("rewardLabel", rewardLabel);
        v("rewardAmount", rewardAmount);
        v("bannerRefreshSeconds", bannerRefreshSeconds);
        v("adaptiveBannerHeight", adaptiveBannerHeight);
        v("networkName", networkName);
    }
};

// Who answers the consent form: a person (the dialog waits), or a simulated
// one giving or refusing consent, or the form failing.
enum class ConsentAnswer { Ask, Consent, Refuse, FormError };
ENG_ENUM(ConsentAnswer, Ask, Consent, Refuse, FormError)

struct ConsentProfile {
    // Before anyone has answered (an answer is kept for later launches).
    ConsentService::ConsentStatus status = ConsentService::ConsentStatus::NotRequired;
    bool updateFails = false;
    SecondsRange updateLatencySeconds{0.1, 0.4};
    ConsentAnswer answer = ConsentAnswer::Ask;
    double answerAfterSeconds = 1;
    ConsentService::PrivacyOptionsRequirementStatus privacyOptions =
        ConsentService::PrivacyOptionsRequirementStatus::NotRequired;
    bool privacyOptionsFails = false;
    // The answer is kept (in the preferences) for later launches.
    bool rememberAnswer = false;

    template <class V>
    void Visit(V& v) {
        v("status", status);
        v("updateFails", updateFails);
        v("updateLatencySeconds", updateLatencySeconds);
        v("answer", answer);
        v("answerAfterSeconds", answerAfterSeconds);
        v("privacyOptions", privacyOptions);
        v("privacyOptionsFails", privacyOptionsFails);
        v("rememberAnswer", rememberAnswer);
    }
};

struct AnalyticsProfile {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    SecondsRange checkLatencySeconds{0, 0};

    template <class V>
    void Visit(V& v) {
        v("dependencyStatus", dependencyStatus);
        v("checkLatencySeconds", checkLatencySeconds);
    }
};

struct RemoteConfigProfile {
    // The server's values, as text.
    std::map<std::string, std::string> serverValues;
    // How the fetch's task ends, and what the last fetch's status then says.
    TaskStatus fetchTask = TaskStatus::Completed;
    RemoteConfigService::LastFetchStatus lastFetchStatus = RemoteConfigService::LastFetchStatus::Success;
    RemoteConfigService::FetchFailureReason failureReason = RemoteConfigService::FetchFailureReason::Invalid;
    // From the fetch to the throttle's end.
    double throttleSeconds = 0;
    SecondsRange fetchLatencySeconds{0.3, 1.0};
    bool activationSucceeds = true;

    template <class V>
    void Visit(V& v) {
        v("serverValues", serverValues);
        v("fetchTask", fetchTask);
        v("lastFetchStatus", lastFetchStatus);
        v("failureReason", failureReason);
        v("throttleSeconds", throttleSeconds);
        v("fetchLatencySeconds", fetchLatencySeconds);
        v("activationSucceeds", activationSucceeds);
    }
};

struct ReviewProfile {
    ReviewErrorCode requestResult = ReviewErrorCode::NoError;
    ReviewErrorCode launchResult = ReviewErrorCode::NoError;
    SecondsRange requestLatencySeconds{0, 0};
    SecondsRange launchLatencySeconds{0, 0};
    // The review dialog shows at the launch (the launch's answer does not wait for it).
    bool showDialog = true;

    template <class V>
    void Visit(V& v) {
        v("requestResult", requestResult);
        v("launchResult", launchResult);
        v("requestLatencySeconds", requestLatencySeconds);
        v("launchLatencySeconds", launchLatencySeconds);
        v("showDialog", showDialog);
    }
};

struct SdkProfile {
    // The services' generators' seed; below 0 the run's seed (--seed) is used.
    int64_t seed = -1;
    ThreadModes threads;
    FullScreenProfile fullScreen;
    NetworkAProfile networkA;
    NetworkBProfile networkB;
    ConsentProfile consent;
    AnalyticsProfile analytics;
    RemoteConfigProfile remoteConfig;
    ReviewProfile review;

    template <class V>
    void Visit(V& v) {
        v("seed", seed);
        v("threads", threads);
        v("fullScreen", fullScreen);
        v("networkA", networkA);
        v("networkB", networkB);
        v("consent", consent);
        v("analytics", analytics);
        v("remoteConfig", remoteConfig);
        v("review", review);
    }

    // Reads a profile file over the defaults; false with `error` naming the file and field.
    static bool Load(const std::string& path, SdkProfile& out, std::string& error);
    // The same from text; `where` names it in errors.
    static bool Parse(const std::string& text, const std::string& where, SdkProfile& out, std::string& error);
};

}  // namespace eng
