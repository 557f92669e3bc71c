#include "game/online/MyAdsController.h"

#include "engine/core/Log.h"

bool MyAdsController::ShowRewardedAd(const std::string& placement, std::function<void()> success,
                                     std::function<void()> preShow) {
    (void)success;
    (void)preShow;
    eng::Log::Warning("MyAdsController: no rewarded ad to show for \"" + placement + "\"");
    return false;
}
