// The claim panel of the online rewards: the current milestone's rewards,
// the time left until it is due and, once due, its claim button (free or by
// rewarded ad). The HUD keeps the schedule and hands the panel a copy.
#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/OnlineRewardsData.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/UIRewardView.h"

class UIOnlineRewardPanel : public eng::Behaviour {
    ENG_TYPE(UIOnlineRewardPanel, eng::Behaviour)
public:
    static constexpr const char* kAdPlacement = "Claim Online Reward";

    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Button> watchAdsToClaimBtn, freeToClaimBtn, closeBtn;
    eng::Ref<eng::Label> nextClaimTimeTxt;
    eng::Ref<UIRewardView> view;
    OnlineRewardData currentReward;
    eng::DateTime nextClaimTime;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frame", frame);
        v("watchAdsToClaimBtn", watchAdsToClaimBtn);
        v("freeToClaimBtn", freeToClaimBtn);
        v("closeBtn", closeBtn);
        v("nextClaimTimeTxt", nextClaimTimeTxt);
        v("view", view);
    }
    static void Operations(eng::OpTable<UIOnlineRewardPanel>& ops) {
        ops("Show", &UIOnlineRewardPanel::Show);
        ops("Close", &UIOnlineRewardPanel::Close);
        ops("WatchAdsClaim", &UIOnlineRewardPanel::WatchAdsClaim);
        ops("ClaimFree", &UIOnlineRewardPanel::ClaimFree);
    }

    void OnEnable() override;
    void Update() override;

    void Show();
    void Close();
    void LoadData(const OnlineRewardData& reward, eng::DateTime nextClaim);
    void WatchAdsClaim();
    void ClaimFree();
    // Hides the panel at once, grants the rewards and advances the HUD's milestone.
    void Claim();

    // "claim_in" and the time left in red, a fifth larger.
    static std::string TimeLeftText(const std::string& claimIn, eng::TimeSpan left);

private:
    PopupAnimation::JoinOnce buttons;
    PopupAnimation::Motion motion;
    // The copy handed over has been claimed.
    bool claimed = false;
};
