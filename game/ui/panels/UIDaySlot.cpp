/*
 * Shows one calendar day and takes its claim, either directly or after a rewarded ad. The panel
 * first hands over the day through LoadData, then its standing through LoadStatus, which decides
 * what is visible. For tomorrow's slot Update runs a countdown, and its end makes the panel
 * recount every slot. Both claim buttons lead to Claim, which grants the reward and marks the slot
 * itself.
 */
#include "game/ui/panels/UIDaySlot.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/GameManager.h"
#include "game/online/RewardedOffer.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/Countdown.h"
#include "game/ui/panels/UIDailyRewardPanel.h"

// Shrinks the icon from its native size: a sprite 100 wide becomes 70 for gold or gems and 60 for
// other rewards.
float UIDaySlot::GetViewScale(RewardType type) {
    return type == RewardType::GOLD || type == RewardType::GEM ? 0.7f : 0.6f;
}

void UIDaySlot::Start() {
    if (joined) return;
    joined = true;
    using PopupAnimation::Click;
    PopupAnimation::Join(selectButton, this, &UIDaySlot::OnClickSelect);
    // Silent because OnClickClaim and WatchVideo play the click sound themselves; OnClickSelect
    // does not, so its button keeps the default.
    PopupAnimation::Join(claimBtn, this, &UIDaySlot::OnClickClaim, Click::Silent);
    PopupAnimation::Join(watchVideoToClaimBtn, this, &UIDaySlot::WatchVideo, Click::Silent);
}

void UIDaySlot::OnDestroy() {
    // Pairs with the Join in LoadData, so a language change no longer calls a destroyed slot.
    language.Leave();
}

void UIDaySlot::LoadData(const DayRewardData& day) {
    data = day;
    RedrawTitle();
    language.Join(this, &UIDaySlot::RedrawTitle);
    // Hidden first, so the rarity frame shows only if an equipment item is found below.
    if (eng::Image* frame = bgImg.Get()) frame->gameObject()->SetActive(false);
    if (data.slots.empty()) return;
    const RewardData& first = data.slots.front();
    if (eng::Image* picture = iconImg.Get()) {
        picture->sprite = first.icon;
        // Back to native size before scaling, so loading the slot again does not shrink the icon a
        // second time.
        picture->SetNativeSize();
        eng::RectTransform* rect = picture->rectTransform();
        rect->SetSizeDelta(rect->sizeDelta() * GetViewScale(first.type));
    }
    if (first.type != RewardType::EQUIPMENT) return;
    const GameDatabase* database = GameDatabase::Instance();
    const ItemData* item = database != nullptr ? database->GetItemDataByName(first.text) : nullptr;
    if (item == nullptr) {
        eng::Log::Error("Not found equipment with name:" + first.text);
        return;
    }
    if (eng::Image* frame = bgImg.Get()) {
        const size_t rarity = static_cast<size_t>(item->rarity);
        // The rarity's number is the index into rarityFrames; beyond the list, the frame keeps its
        // present sprite.
        if (rarity < rarityFrames.size()) frame->sprite = rarityFrames[rarity];
        frame->gameObject()->SetActive(true);
    }
}

void UIDaySlot::RedrawTitle() {
    const LanguageManager* language = LanguageManager::Instance();
    const std::string word = language != nullptr ? language->GetTranslateString(LanguageantIndex::day) : "";
    PopupAnimation::SetText(titleTxt.Get(), eng::Format("{0} {1}", word, data.day));
}

void UIDaySlot::LoadStatus(DayRewardStatus dayStatus, int32_t today) {
    status = dayStatus;
    // The shadow follows the day number, not the status: with today = 3 it covers day 4 onwards.
    PopupAnimation::SetShown(shadow, data.day > today);
    const bool claimable = status == DayRewardStatus::CLAIMABLE;
    // isFree picks one of the two claim buttons, so they are never shown together.
    PopupAnimation::SetShown(watchVideoToClaimBtn, claimable && !data.isFree);
    PopupAnimation::SetShown(claimBtn, claimable && data.isFree);
    calculatingNextClaim = status == DayRewardStatus::NEXT_TIME_CLAIM;
    PopupAnimation::SetShown(nextTimeToClaimTxt, calculatingNextClaim);
    const bool claimed = status == DayRewardStatus::CLAIMED;
    PopupAnimation::SetShown(claimedIcon, claimed);
    PopupAnimation::SetShown(claimedText, claimed);
    // The device's next local midnight; the time left is read on the network clock.
    nextClaimTime = eng::Services::Device().LocalNow().Date().AddDays(1);
    // Kept for Claim, which redraws the slot without asking the panel for today's number.
    claimableDay = today;
    // The end is tested from the next frame on, never inside a recount.
    if (calculatingNextClaim) WriteTimeLeft(WorldTimeAPI::GetCurrentDateTime());
}

void UIDaySlot::Update() {
    if (calculatingNextClaim) RunCountdown();
}

void UIDaySlot::RunCountdown() {
    const eng::DateTime now = WorldTimeAPI::GetCurrentDateTime();
    WriteTimeLeft(now);
    // Compares the day of the month only. With a target of midnight on the 15th, the countdown
    // goes on while the clock reads the 14th and ends at the first frame that reads the 15th.
    if (nextClaimTime.Day() != now.Day()) return;
    // Cleared before the recount, because UpdateStatus comes back into LoadStatus, which may set
    // it again; clearing it afterwards would stop a new countdown.
    calculatingNextClaim = false;
    if (UIDailyRewardPanel* panel = dailyPanel.Get()) panel->UpdateStatus();
}

void UIDaySlot::WriteTimeLeft(eng::DateTime now) {
    if (eng::Label* label = nextTimeToClaimTxt.Get())
        label->SetText(Countdown::Text(nextClaimTime - now, Countdown::Hours::OfDay));
}

void UIDaySlot::OnSelect() {
    PopupAnimation::SetShown(onSelectingFrame, true);
}

void UIDaySlot::UnSelect() {
    PopupAnimation::SetShown(onSelectingFrame, false);
}

void UIDaySlot::OnClickSelect() {
    if (UIDailyRewardPanel* panel = dailyPanel.Get()) panel->Select(this);
}

void UIDaySlot::OnClickClaim() {
    Claim();
    PopupAnimation::PlayClickSound();
}

void UIDaySlot::WatchVideo() {
    PopupAnimation::PlayClickSound();
    // The slot may be gone when the ad ends, so the callback checks the Ref before claiming.
    eng::Ref<UIDaySlot> self(this);
    RewardedOffer::Ask(kAdPlacement, kAdItem, kAdItem, [self] {
        if (UIDaySlot* slot = self.Get()) slot->Claim();
    });
}

void UIDaySlot::Claim() {
    // A second ad paying out for a day already claimed grants nothing more.
    if (status == DayRewardStatus::CLAIMED) return;
    // Listeners of onClaim run before the reward is granted and while this slot still has its old
    // status.
    if (UIDailyRewardPanel* panel = dailyPanel.Get()) panel->onClaim.Invoke();
    if (GameManager* game = GameManager::Instance.Get()) game->ClaimDailyReward(data);
    // Sets the status that the test at the top relies on, and swaps the claim button for the
    // claimed marks at once. Passing claimableDay leaves the shadow as it was.
    LoadStatus(DayRewardStatus::CLAIMED, claimableDay);
}
