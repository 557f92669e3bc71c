#include "game/online/MyAdsController.h"

#include "engine/core/Log.h"
#include "game/gameplay/GameManager.h"
#include "game/services/InternetConnectionCheck.h"

bool MyAdsController::ShowRewardedAd(const std::string& placement, std::function<void()> success,
                                     std::function<void()> preShow) {
    return ShowRewardedAd(placement, DefaultRewardedAdUnitId, std::move(success), std::move(preShow));
}

// Without an ad layer no ad is ever ready; what an ad manager does then is
// done here: the request is refused and the player told.
bool MyAdsController::ShowRewardedAd(const std::string& placement, const std::string& unitId,
                                     std::function<void()> success, std::function<void()> preShow) {
    (void)unitId;
    (void)success;
    (void)preShow;
    eng::Log::Warning("MyAdsController: no rewarded ad to show for \"" + placement + "\"");
    OnRewardedAdNotAvailable();
    return false;
}

bool MyAdsController::CanShowRewardedAd(const std::string& unitId) {
    (void)unitId;
    return true;
}

// Looked up rather than made: a check made here would start probing the
// network; without one the game has not seen a connection.
void MyAdsController::OnRewardedAdNotAvailable() {
    GameManager* game = GameManager::Instance.Get();
    if (game == nullptr) return;
    const InternetConnectionCheck* check = eng::FindObjectOfType<InternetConnectionCheck>(true);
    if (check != nullptr && check->hasConnection)
        game->ShowNoVideoPopup();
    else
        game->ShowNoInternetPopup();
}
