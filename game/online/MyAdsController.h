// The game's ad controller. So far it carries the flag that the game manager
// sets once its data is loaded; the controller's start and its resume
// handling wait for it. Rewarded, interstitial and banner handling join it
// with the ad layer.
#pragma once

#include "game/framework/SingletonComponent.h"

class MyAdsController : public SingletonComponent<MyAdsController> {
    ENG_TYPE(MyAdsController, SingletonComponent<MyAdsController>)
public:
    bool LoadingDone = false;

    template <class V>
    void Visit(V& v) {
        SingletonComponent<MyAdsController>::Visit(v);
    }
};
