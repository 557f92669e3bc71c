/*
 * Shows the current online reward with a countdown until it is due, then a button that claims it
 * free or by rewarded ad. LoadData sets the reward and its time and reopens the claim; Update
 * chooses the visible parts from those two on each frame. Both buttons end in Claim, which grants
 * at most once per LoadData and then tells the in-game HUD.
 */
#include "game/ui/panels/UIOnlineRewardPanel.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/online/RewardedOffer.h"
#include "game/services/LanguageManager.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/Countdown.h"
#include "game/ui/hud/UIIngame.h"

std::string UIOnlineRewardPanel::TimeLeftText(const std::string& claimIn, eng::TimeSpan left) {
    return claimIn + " <color=#B01A1C><size=120%>" + Countdown::Text(left, Countdown::Hours::OfDay) +
           "</size></color>";
}

void UIOnlineRewardPanel::OnEnable() {
    // The buttons are joined on the first enabling only; joining again at each opening would
    // multiply the clicks.
    if (!buttons.First()) return;
    using PopupAnimation::Click;
    // Each plays the click sound itself, before it acts.
    PopupAnimation::Join(watchAdsToClaimBtn, this, &UIOnlineRewardPanel::WatchAdsClaim, Click::Silent);
    PopupAnimation::Join(freeToClaimBtn, this, &UIOnlineRewardPanel::ClaimFree, Click::Silent);
    PopupAnimation::Join(closeBtn, this, &UIOnlineRewardPanel::Close, Click::Silent);
}

void UIOnlineRewardPanel::Update() {
    const eng::DateTime now = WorldTimeAPI::GetCurrentDateTime();
    // Strictly later: at the exact claim time the countdown still shows, with zero left.
    const bool due = nextClaimTime < now;
    if (!due) {
        const LanguageManager* language = LanguageManager::Instance();
        const std::string claimIn =
            language != nullptr ? language->GetTranslateString(LanguageantIndex::claim_in) : "";
        PopupAnimation::SetText(nextClaimTimeTxt.Get(), TimeLeftText(claimIn, nextClaimTime - now));
    }
    PopupAnimation::SetShown(nextClaimTimeTxt, !due);
    // One of the three parts shows at a time: the countdown before the time, then the ad button or
    // the free one by isFree.
    PopupAnimation::SetShown(watchAdsToClaimBtn, due && !currentReward.isFree);
    PopupAnimation::SetShown(freeToClaimBtn, due && currentReward.isFree);
}

void UIOnlineRewardPanel::Show() {
    motion.Open(gameObject(), frame.Get());
}

void UIOnlineRewardPanel::Close() {
    PopupAnimation::PlayClickSound();
    motion.Close(gameObject(), frame.Get());
}

void UIOnlineRewardPanel::LoadData(const OnlineRewardData& reward, eng::DateTime nextClaim) {
    currentReward = reward;
    nextClaimTime = nextClaim;
    // A newly loaded reward may be claimed even if the one before it was.
    claimed = false;
    if (UIRewardView* list = view.Get()) list->LoadData(currentReward.slots);
}

void UIOnlineRewardPanel::ClaimFree() {
    PopupAnimation::PlayClickSound();
    Claim();
}

void UIOnlineRewardPanel::WatchAdsClaim() {
    PopupAnimation::PlayClickSound();
    // The panel may be gone when the ad pays out, so the callback tests a reference before it
    // claims.
    eng::Ref<UIOnlineRewardPanel> self(this);
    RewardedOffer::Ask(kAdPlacement, "", kAdPlacement, [self] {
        if (UIOnlineRewardPanel* panel = self.Get()) panel->Claim();
    });
}

void UIOnlineRewardPanel::Claim() {
    // Claimed already (a second ad paying out after the first claim): nothing more.
    if (claimed) return;
    // Marked before anything is granted, so a further call during or after the steps below returns
    // at once.
    claimed = true;
    // Hidden ahead of the game manager check, so the panel goes away even when there is no one to
    // grant the reward.
    motion.Hide(gameObject());
    GameManager* game = GameManager::Instance.Get();
    if (game == nullptr) return;
    game->ClaimReward(currentReward.slots);
    if (UIIngame* hud = game->ingamePanel.Get()) hud->ClaimOnlineReward();
}
