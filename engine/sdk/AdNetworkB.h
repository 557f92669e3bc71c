// Ad network B, as the game's adapter and ad controller reach it: a service
// key, one initialisation that ends in the initialised event with a success
// flag, and per ad unit id the readiness, load and show of app-open,
// interstitial and rewarded ads; banners and medium rectangles are created,
// shown, hidden, coloured, loaded and refreshed on their own. The service
// holds the ads; its events are global per format and name the unit they
// concern, with the error, the ad's information or the reward. A banner keeps
// reloading itself every refresh period (raising loaded and revenue events)
// until its automatic refresh is stopped. Every event arrives on the
// service's thread. Reached through DeviceServices::AdsB(); the desktop's is
// a simulation.
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace eng {

class AdNetworkB {
public:
    struct SdkConfiguration {
        bool isSuccessfullyInitialized = false;
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
        std::string adLoadFailureInfo;
    };
    // What the service knows of one ad when an event concerns it.
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string adFormat;
        std::string networkName;
        std::string networkPlacement;
        std::string placement;
        std::string creativeIdentifier;
        double revenue = 0;
        std::string revenuePrecision;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };

    enum class AdViewPosition {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };

    // One format's events, each with the unit id first.
    struct FormatEvents {
        Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
        Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
        Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdClickedEvent;
        Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
        Event<const std::string&, const AdInfo&> OnAdExpandedEvent;
        Event<const std::string&, const AdInfo&> OnAdCollapsedEvent;
        // Rewarded ads only.
        Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
    };

    virtual ~AdNetworkB() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // No ad unit ids are given; ends in OnSdkInitializedEvent.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual bool IsAppOpenAdReady(const std::string& adUnitId) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = {},
                               const std::string& customData = {}) = 0;

    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                  const std::string& customData = {}) = 0;

    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                                const std::string& customData = {}) = 0;

    // A banner made for the unit at a place on the screen; it starts loading
    // at once and is shown only when asked.
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    // Red, green, blue and alpha from 0 to 1.
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b,
                                          float a) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // A new ad now; a banner never created fails to load.
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;

    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    // At a point of the screen, in density-independent points from the top left.
    virtual void CreateMRec(const std::string& adUnitId, float x, float y) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;

    virtual bool IsTablet() = 0;
    // In density-independent points, for a width in the same (-1: the screen's).
    virtual float GetAdaptiveBannerHeight(float width = -1) = 0;

    Event<const SdkConfiguration&> OnSdkInitializedEvent;
    FormatEvents AppOpen;
    FormatEvents Interstitial;
    FormatEvents Rewarded;
    FormatEvents Banner;
    FormatEvents MRec;
};

ENG_ENUM(AdNetworkB::AdViewPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight,
         BottomLeft, BottomCenter, BottomRight)

}  // namespace eng
