// The game's ad controller. So far it carries the flag that the game manager
// sets once its data is loaded (the controller's start and its resume
// handling wait for it) and the panels' door to rewarded ads, which refuses
// every request until the ad layer joins it.
#pragma once

#include <functional>
#include <string>

#include "game/framework/SingletonComponent.h"

class MyAdsController : public SingletonComponent<MyAdsController> {
    ENG_TYPE(MyAdsController, SingletonComponent<MyAdsController>)
public:
    bool LoadingDone = false;

    template <class V>
    void Visit(V& v) {
        SingletonComponent<MyAdsController>::Visit(v);
    }

    // Queues a rewarded ad for `placement`; `success` runs only when the ad
    // grants its reward, `preShow` (may be empty) just before it shows. False
    // when no ad could be queued: without an ad layer there never is one.
    bool ShowRewardedAd(const std::string& placement, std::function<void()> success,
                        std::function<void()> preShow = nullptr);
};
