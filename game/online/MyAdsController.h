// The game's ad controller: the panels' door to rewarded ads and the flag
// the game manager sets once its data is loaded (the controller's start and
// its resume handling wait for it). Until the ad layer stands no ad is ever
// ready: a request answers false and shows the no-video popup (the
// no-internet one while offline); the ad layer completes this class behind
// the same operations.
#pragma once

#include <functional>
#include <string>

#include "game/framework/SingletonComponent.h"

class MyAdsController : public SingletonComponent<MyAdsController> {
    ENG_TYPE(MyAdsController, SingletonComponent<MyAdsController>)
public:
    bool LoadingDone = false;
    // The rewarded unit the short request asks for (a scene value).
    std::string DefaultRewardedAdUnitId;

    template <class V>
    void Visit(V& v) {
        SingletonComponent<MyAdsController>::Visit(v);
        v("DefaultRewardedAdUnitId", DefaultRewardedAdUnitId);
    }
    static void Operations(eng::OpTable<MyAdsController>& ops) {
        ops("OnRewardedAdNotAvailable", &MyAdsController::OnRewardedAdNotAvailable);
    }

    // A rewarded ad for `placement` on the default rewarded unit.
    bool ShowRewardedAd(const std::string& placement, std::function<void()> success,
                        std::function<void()> preShow = nullptr);
    // Queues a rewarded ad; `success` runs on the main thread only when the
    // ad grants its reward, `preShow` (may be empty) just before it shows.
    // True means only that the show was queued.
    virtual bool ShowRewardedAd(const std::string& placement, const std::string& unitId,
                                std::function<void()> success, std::function<void()> preShow);
    virtual bool CanShowRewardedAd(const std::string& unitId);
    // No rewarded ad to show: the no-video popup, or the no-internet one while offline.
    void OnRewardedAdNotAvailable();
};
