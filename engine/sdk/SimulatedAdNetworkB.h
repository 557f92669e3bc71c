// The desktop's network B: no ad leaves the process. Loads fill or fail as
// the profile draws (or its scripts say), after their latency; a shown ad is
// the test screen of SdkScreens, which pays a rewarded ad when its countdown
// ends and hides it when closed; banners and medium rectangles are strips
// that reload every refresh period until their refresh is stopped. Every
// event goes out on the service's thread (see ServiceThread).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/sdk/AdNetworkB.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class SimulatedAdNetworkB final : public AdNetworkB, public SimulatedService {
public:
    enum class Format { AppOpen, Interstitial, Rewarded, Banner, MRec };

    SimulatedAdNetworkB(const NetworkBProfile& profile, const FullScreenProfile& screen, SdkThreadMode mode,
                        uint32_t seed);

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;

    bool IsAppOpenAdReady(const std::string& adUnitId) override;
    void LoadAppOpenAd(const std::string& adUnitId) override;
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                       const std::string& customData) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;

    void CreateMRec(const std::string& adUnitId, AdViewPosition position) override;
    void CreateMRec(const std::string& adUnitId, float x, float y) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;

    bool IsTablet() override;
    float GetAdaptiveBannerHeight(float width) override;

    // Outcomes for the next loads and shows of a format, before any is drawn.
    void ScriptLoads(Format format, const std::vector<LoadStep>& steps);
    void ScriptShows(Format format, const std::vector<ShowOutcome>& outcomes);
    void SetProfile(const NetworkBProfile& profile, const FullScreenProfile& screen);
    NetworkBProfile Profile() const;

private:
    struct FullScreenUnit {
        bool loading = false;
        bool ready = false;
    };
    struct AdView {
        bool created = false;
        bool shown = false;
        bool loading = false;
        bool autoRefresh = true;
        // Bumped when the refresh stops, so a refresh already waiting does nothing.
        uint64_t refreshGeneration = 0;
        int loads = 0;
        AdViewPosition position = AdViewPosition::BottomCenter;
        bool custom = false;
        float x = 0;
        float y = 0;
        float color[4] = {1, 1, 1, 1};
    };

    AdFormatProfile& FormatProfile(Format format);
    FormatEvents& Events(Format format);
    std::map<std::string, FullScreenUnit>& Units(Format format);
    AdInfo Info(Format format, const std::string& unit, const std::string& placement);
    // Draws the next load's outcome (scripts first).
    LoadStep DrawLoad(Format format);
    ShowOutcome DrawShow(Format format);
    ErrorInfo Error(int code) const;
    bool IsReady(Format format, const std::string& unit);
    void Load(Format format, const std::string& unit);
    void Show(Format format, const std::string& unit, const std::string& placement);
    void Watch(Format format, const std::string& unit, const std::string& placement, ShowOutcome outcome);

    void CreateView(Format format, const std::string& unit, AdViewPosition position, bool custom, float x,
                    float y);
    void LoadView(Format format, const std::string& unit);
    void ScheduleRefresh(Format format, const std::string& unit, uint64_t generation, double period);
    void ShowView(Format format, const std::string& unit, bool show);
    void DrawView(Format format, const std::string& unit);
    std::map<std::string, AdView>& Views(Format format);

    NetworkBProfile profile;
    FullScreenProfile screen;
    bool keySet = false;
    std::atomic<bool> initialized{false};
    bool initializing = false;
    std::map<std::string, FullScreenUnit> appOpenUnits, interUnits, rewardedUnits;
    std::map<std::string, AdView> banners, mrecs;
};

ENG_ENUM(SimulatedAdNetworkB::Format, AppOpen, Interstitial, Rewarded, Banner, MRec)

}  // namespace eng
