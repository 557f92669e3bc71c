/*
 * Compares the days claimed with the days opened so far to decide on the badge, and opens the
 * daily panel on a click. Start saves the start time before loading it, so the first run has one
 * to read.
 */
#include "game/ui/hud/DailyRewardButton.h"

#include <algorithm>

#include "game/persistence/FileSaver.h"
#include "game/services/WorldTimeAPI.h"

void DailyRewardButton::Start() {
    NotifyButton::Start();
    UIDailyRewardPanel* panel = dailyRewardPanel.Get();
    if (panel != nullptr) claimListener = panel->onClaim.AddListener(this, &DailyRewardButton::OnClaim);
    // Written only when no start is saved: the first start of the game fixes it for good.
    FileSaver::SaveStartPlayThisGameTime(WorldTimeAPI::GetCurrentDateTime().ToString());
    startPlayThisGameTime = UIDailyRewardPanel::LoadStartTime();
    claimedDay = panel != nullptr ? panel->GetClaimedDay() : 0;
}

void DailyRewardButton::OnClaim() {
    ++claimedDay;
}

bool DailyRewardButton::ActiveCondition() {
    const int32_t c = UIDailyRewardPanel::DayCount(WorldTimeAPI::Today(), startPlayThisGameTime);
    // A day count of 2 means three days are open: two claimed shows the badge, three does not. The
    // clamp stops at 7 however long ago play began.
    return claimedDay < std::clamp(c + 1, 0, kCalendarDays);
}

void DailyRewardButton::OnClick() {
    NotifyButton::OnClick();
    if (UIDailyRewardPanel* panel = dailyRewardPanel.Get()) panel->Show(false);
}
