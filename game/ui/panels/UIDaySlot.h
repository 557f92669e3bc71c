// One day of the daily-reward calendar: its title and picture, and by its
// status the claim button (free or by rewarded ad), the countdown to the
// next midnight for tomorrow, the claimed mark, or the shadow of a day
// still ahead. Its panel hands it the day and its status.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/DailyRewardData.h"
#include "game/ui/PopupAnimation.h"

class UIDailyRewardPanel;

enum class DayRewardStatus : int32_t { LONG_TIME_CLAIM = 0, NEXT_TIME_CLAIM = 1, CLAIMABLE = 2, CLAIMED = 3 };
ENG_ENUM(DayRewardStatus, LONG_TIME_CLAIM, NEXT_TIME_CLAIM, CLAIMABLE, CLAIMED)

class UIDaySlot : public eng::Behaviour {
    ENG_TYPE(UIDaySlot, eng::Behaviour)
public:
    eng::Ref<UIDailyRewardPanel> dailyPanel;
    eng::Ref<eng::Label> titleTxt;
    eng::Ref<eng::Button> selectButton, watchVideoToClaimBtn, claimBtn;
    eng::Ref<eng::Label> nextTimeToClaimTxt;
    // The rarity frame of an equipment day; the day's picture.
    eng::Ref<eng::Image> bgImg, iconImg;
    eng::Ref<eng::GameObject> claimedIcon, claimedText, shadow, onSelectingFrame;
    // By ItemRarity.
    std::vector<eng::Ref<eng::Sprite>> rarityFrames;
    DayRewardStatus status = DayRewardStatus::LONG_TIME_CLAIM;
    DayRewardData data;
    // The countdown to nextClaimTime runs.
    bool calculatingNextClaim = false;
    eng::DateTime nextClaimTime;
    // Today's day number as the panel last gave it.
    int32_t claimableDay = 0;

    static constexpr const char* kAdPlacement = "Watch Ads Claim Daily Reward";
    static constexpr const char* kAdItem = "Daily Reward";

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("dailyPanel", dailyPanel);
        v("titleTxt", titleTxt);
        v("selectButton", selectButton);
        v("watchVideoToClaimBtn", watchVideoToClaimBtn);
        v("claimBtn", claimBtn);
        v("nextTimeToClaimTxt", nextTimeToClaimTxt);
        v("bgImg", bgImg);
        v("iconImg", iconImg);
        v("claimedIcon", claimedIcon);
        v("claimedText", claimedText);
        v("shadow", shadow);
        v("onSelectingFrame", onSelectingFrame);
        v("rarityFrames", rarityFrames);
    }
    static void Operations(eng::OpTable<UIDaySlot>& ops) {
        ops("OnClickSelect", &UIDaySlot::OnClickSelect);
        ops("OnClickClaim", &UIDaySlot::OnClickClaim);
        ops("WatchVideo", &UIDaySlot::WatchVideo);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Title, picture and frame of the day.
    void LoadData(const DayRewardData& day);
    // Which parts show for the status; the countdown runs to the device's
    // next local midnight.
    void LoadStatus(DayRewardStatus status, int32_t claimableDay);
    void OnSelect();
    void UnSelect();
    void OnClickSelect();
    // The free claim, then the click sound.
    void OnClickClaim();
    // The click sound and the rewarded ad; the claim only when it pays out.
    void WatchVideo();
    // onClaim, the grant through the game manager, then shown as claimed.
    void Claim();

    // How much the picture's native size is scaled: 0.7 for gold and gems, else 0.6.
    static float GetViewScale(RewardType type);

private:
    void RedrawTitle();
    void RunCountdown();
    void WriteTimeLeft(eng::DateTime now);

    bool joined = false;
    PopupAnimation::LanguageRedraw language;
};
