// The seven-day calendar of rewards counted from the first start of play:
// every day from the first up to today can be claimed (a missed day stays
// claimable), tomorrow counts down to the next midnight, days further on
// are locked. Opened by the HUD's daily button and the treasure help page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/data/DailyRewardData.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/UIRewardView.h"
#include "game/ui/panels/UIDaySlot.h"

class UIDailyRewardPanel : public eng::Behaviour {
    ENG_TYPE(UIDailyRewardPanel, eng::Behaviour)
public:
    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Button> backBtn;
    eng::Ref<DailyRewardData> dailyData;
    // Found under `container` at the first start, in hierarchy order.
    std::vector<eng::Ref<UIDaySlot>> daySlots;
    eng::Ref<eng::Transform> container;
    // The rewards of the selected day.
    eng::Ref<UIRewardView> dayRewardView;
    // Moved onto today's slot.
    eng::Ref<eng::Transform> arrow;
    eng::DateTime startPlayThisGameTime;
    // Opened from the treasure help page, which opens again on close.
    bool fromInstruction = false;
    // At every claim.
    eng::Event<> onClaim;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frame", frame);
        v("backBtn", backBtn);
        v("dailyData", dailyData);
        v("container", container);
        v("dayRewardView", dayRewardView);
        v("arrow", arrow);
        v("onClaim", onClaim);
    }
    static void Operations(eng::OpTable<UIDailyRewardPanel>& ops) {
        ops("OnClose", &UIDailyRewardPanel::OnClose);
        ops("LoadData", &UIDailyRewardPanel::LoadData);
        ops("UpdateStatus", &UIDailyRewardPanel::UpdateStatus);
    }

    void Start() override;
    void OnEnable() override;

    void Show(bool fromInstruction);
    void OnClose();
    void LoadData();
    void UpdateStatus();
    void Select(UIDaySlot* slot);
    // Days of the calendar whose claim is saved.
    int32_t GetClaimedDay() const;
    // Some day before today's day number is unclaimed.
    bool IsClaimable();

    // Midnights of the network clock since the first start: the ceiling of
    // (today - start) in days, in single precision; 0 on the first day.
    static int32_t DayCount(eng::DateTime today, eng::DateTime start);
    // The saved first start, or a minute ago when none is saved.
    static eng::DateTime LoadStartTime();

private:
    PopupAnimation::JoinOnce buttons;
    PopupAnimation::Motion motion;
};
