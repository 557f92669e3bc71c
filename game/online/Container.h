// A screen region that makes room for the banner at the top of the screen.
// The game manager tells it whether the ad-free period runs; without it the
// region stops a banner's height below the top and the native-ad view is
// scaled to that height.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/ui/RectTransform.h"

class Container : public eng::Behaviour {
    ENG_TYPE(Container, eng::Behaviour)
public:
    // Banner height in density-independent pixels on phones, and in screen pixels on tablets.
    static constexpr float kPhoneBannerDp = 50;
    static constexpr float kTabletBannerPixels = 90;

    // Shown in the banner's room; optional.
    eng::Ref<eng::RectTransform> nativeAdView;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("nativeAdView", nativeAdView);
    }

    void ReloadBannerUI(bool noAds);
    // The banner's height in screen pixels for this device.
    static float BannerHeightPixels();
};
