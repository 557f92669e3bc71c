// The desktop's network A: no ad leaves the process. The start answers
// with the profile's adapters (or without a map, or a failure, or never);
// loads complete after their latency with an ad or none and an error or
// none; a held full-screen ad shows as the test screen of SdkScreens; a
// native ad brings drawn textures, fixed texts and the profile's star
// rating, refuses the parts the profile names, and pays and counts clicks
// once its call to action is registered. Callbacks go out on the service's
// thread, or on the main thread while the switch is on.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/sdk/AdNetworkA.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class SimulatedAdNetworkA final : public AdNetworkA, public SimulatedService {
public:
    enum class Format { AppOpen, Interstitial, Native };

    SimulatedAdNetworkA(const NetworkAProfile& profile, const FullScreenProfile& screen, SdkThreadMode mode,
                        uint32_t seed);

    void SetRaiseAdEventsOnMainThread(bool onMain) override;
    void SetIosAppPauseOnBackground(bool pause) override;
    void Initialize(InitializationCallback done) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                       AppOpenLoadCallback done) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            InterstitialLoadCallback done) override;
    std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;

    bool RaisesOnMainThread() const { return onMainThread; }
    void ScriptLoads(Format format, const std::vector<LoadStep>& steps);
    void ScriptShows(Format format, const std::vector<ShowOutcome>& outcomes);
    void SetProfile(const NetworkAProfile& profile, const FullScreenProfile& screen);
    NetworkAProfile Profile() const;

    // ---- for the ad objects this network hands out ----
    // Posts to the thread the switch names.
    template <class F>
    void Raise(std::string what, double delay, F fn) {
        Deliver<SimulatedAdNetworkA>(std::move(what), delay, std::move(fn), onMainThread.load());
    }
    // On the main thread: now when called there, else at the next pump.
    template <class F>
    void OnMainNow(std::string what, F fn) {
        OnMain<SimulatedAdNetworkA>(std::move(what),
                                    [fn = std::move(fn)](SimulatedAdNetworkA&) mutable { fn(); });
    }
    LoadStep DrawLoad(Format format);
    ShowOutcome DrawShow(Format format);
    AdError Error(int code) const;
    AdValue Paid(Format format);
    FullScreenProfile Screen() const;
    bool Refuses(const std::string& part) const;
    double StarRating() const;
    void Journal(std::string what) const { Call(std::move(what)); }

private:
    void LoadFullScreen(Format format, const std::string& adUnitId, AppOpenLoadCallback done);
    AdFormatProfile& FormatProfile(Format format);

    NetworkAProfile profile;
    FullScreenProfile screen;
    std::atomic<bool> onMainThread{false};
    bool initializing = false;
};

ENG_ENUM(SimulatedAdNetworkA::Format, AppOpen, Interstitial, Native)

}  // namespace eng
