/*
 * Converts the banner's pixel height to canvas units, then lowers the region's top edge and scales
 * the native-ad view to match.
 */
#include "game/online/Container.h"

#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Canvas.h"

float Container::BannerHeightPixels() {
    const eng::ScreenMetrics screen = eng::DeviceServices::Info().Screen();
    if (screen.IsTablet()) return kTabletBannerPixels;
    // At 320 dpi the density is 2, so 50 dp become 100 pixels; an unknown dpi counts as 160.
    const float density = screen.dpi > 0 ? screen.dpi / 160.0f : 1.0f;
    return kPhoneBannerDp * density;
}

void Container::ReloadBannerUI(bool noAds) {
    eng::RectTransform* region = eng::RectTransform::Of(gameObject());
    if (region == nullptr) return;
    const eng::Canvas* canvas = eng::Canvas::Of(gameObject());
    const float pixelsPerUnit = canvas != nullptr && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // 100 pixels at a canvas scale of 2 take 50 units.
    const float room = noAds ? 0.0f : BannerHeightPixels() / pixelsPerUnit;
    region->SetOffsetMax(glm::vec2(region->offsetMax().x, -room));
    if (eng::RectTransform* view = nativeAdView.Get()) {
        view->gameObject()->SetActive(!noAds);
        const float height = view->rect().height;
        if (!noAds && height > 0) view->transform()->SetLocalScale(glm::vec3(room / height));
    }
}
