// The HUD's daily-reward button: it fixes the start of play on its first
// start ever and shows its badge while fewer days are claimed than the
// calendar has opened (today's day number, at most seven).
#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"
#include "game/ui/NotifyButton.h"
#include "game/ui/panels/UIDailyRewardPanel.h"

class DailyRewardButton : public NotifyButton {
    ENG_TYPE(DailyRewardButton, NotifyButton)
public:
    static constexpr int32_t kCalendarDays = 7;

    eng::Ref<UIDailyRewardPanel> dailyRewardPanel;
    eng::DateTime startPlayThisGameTime;
    // Counted at start, then raised by each claim.
    int32_t claimedDay = 0;

    template <class V>
    void Visit(V& v) {
        NotifyButton::Visit(v);
        v("dailyRewardPanel", dailyRewardPanel);
    }

    bool ActiveCondition() override;
    void OnClick() override;
    void Start() override;
    void OnClaim();

private:
    eng::ListenerId claimListener = 0;
};
