// The daily calendar, the online panel and the HUD's boosts over a started
// game manager: seven day slots in a row, the daily button, the online
// claim panel, the boost buttons, a rewarded-ad double and an event logger
// whose retention day is 3.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/data/DailyRewardData.h"
#include "game/data/OnlineRewardsData.h"
#include "game/gameplay/GameManagerFixture.h"
#include "game/online/LogFirebaseManager.h"
#include "game/online/RewardedAdDouble.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/ui/hud/BoostButton.h"
#include "game/ui/hud/DailyRewardButton.h"
#include "game/ui/hud/OnlineRewardButton.h"
#include "game/ui/panels/UIDailyRewardPanel.h"
#include "game/ui/panels/UIOnlineRewardPanel.h"
#include "support/DataFolderFixture.h"

class RewardPanelsTest : public GameManagerTest {
public:
    void SetUp() override {
        GameManagerTest::SetUp();
        // Odd days are free, even days need an ad; day d gives 10 x d gold.
        for (int d = 1; d <= 7; ++d)
            calendar.data.push_back(
                {d, d % 2 == 1, {RewardData(RewardType::GOLD, std::to_string(10 * d), nullptr)}});
        ads = Child("Ads", nullptr)->AddComponent<RewardedAdDouble>();
        LogFirebaseManager* logger = Child("Logger", nullptr)->AddComponent<LogFirebaseManager>();
        Frame();
        logger->data.loginAppFirstTime = kNoon.AddDays(-3);
    }

    // The calendar with its first start `start`, under the gameplay root.
    void BuildCalendar(eng::DateTime start) {
        FileSaver::SaveStartPlayThisGameTime(start.ToString());
        eng::GameObject* panelObject = Child("DailyReward", root);
        panelObject->SetActive(false);
        calendarPanel = panelObject->AddComponent<UIDailyRewardPanel>();
        calendarPanel->frame = Child("Frame", panelObject)->transform();
        calendarPanel->dailyData = &calendar;
        eng::GameObject* row = Child("Days", panelObject);
        calendarPanel->container = row->transform();
        for (int i = 0; i < 7; ++i) {
            eng::GameObject* slotObject = Child("Day" + std::to_string(i + 1), row);
            slotObject->transform()->SetLocalPosition({100.0f * i, 0, 0});
            UIDaySlot* slot = slotObject->AddComponent<UIDaySlot>();
            slot->titleTxt = LabelUnder("Title", slotObject);
            slot->nextTimeToClaimTxt = LabelUnder("Countdown", slotObject);
            slot->selectButton = slotObject->AddComponent<eng::Button>();
            slot->claimBtn = Child("Claim", slotObject)->AddComponent<eng::Button>();
            slot->watchVideoToClaimBtn = Child("Watch", slotObject)->AddComponent<eng::Button>();
            slot->claimedIcon = Child("ClaimedIcon", slotObject);
            slot->claimedText = Child("ClaimedText", slotObject);
            slot->shadow = Child("Shadow", slotObject);
            slot->onSelectingFrame = Child("Selected", slotObject);
            days.push_back(slot);
        }
        eng::GameObject* marker = Child("Arrow", panelObject);
        marker->transform()->SetLocalPosition({-50, 80, 0});
        arrow = marker->transform();
        calendarPanel->arrow = arrow;
        eng::GameObject* viewObject = Child("Rewards", panelObject);
        calendarPanel->dayRewardView = viewObject->AddComponent<UIRewardView>();
        calendarPanel->dayRewardView->rewardsContainer = Child("Slots", viewObject)->transform();
        calendarPanel->dayRewardView->slotTemplate = popup->view->slotTemplate;
        calendarPanel->onClaim.AddListener([this] { ++claims; });

        eng::GameObject* buttonObject = Child("DailyButton", root);
        dailyButton = buttonObject->AddComponent<DailyRewardButton>();
        dailyButton->notifyIcon = Child("Badge", buttonObject);
        dailyButton->button = buttonObject->AddComponent<eng::Button>();
        dailyButton->dailyRewardPanel = calendarPanel;
    }
    // Starts the game with the calendar open on its statuses.
    void StartWithCalendar(eng::DateTime start) {
        BuildCalendar(start);
        Start();
        calendarPanel->Show(false);
        Frames(10);  // past the first 0.1 s
    }

    // A new launch on the same data folder, the calendar built before the start.
    void Relaunch(eng::DateTime start) {
        eng::DestroyImmediate(root);
        Frame();
        days.clear();
        claims = 0;
        BuildScene();
        BuildCalendar(start);
        Start();
    }

    std::set<int> DaysWith(DayRewardStatus status) const {
        std::set<int> out;
        for (const UIDaySlot* slot : days)
            if (slot->status == status) out.insert(slot->data.day);
        return out;
    }
    std::set<int> Shadowed() const {
        std::set<int> out;
        for (const UIDaySlot* slot : days)
            if (slot->shadow->activeSelf()) out.insert(slot->data.day);
        return out;
    }
    std::vector<eng::AnalyticsEvent> EventsNamed(const std::string& name) const {
        std::vector<eng::AnalyticsEvent> out;
        for (const eng::AnalyticsEvent& e : analytics->Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    // The network clock and the device's both move on.
    void Advance(double seconds) {
        AdvanceRealSeconds(seconds);
        device->Advance(eng::TimeSpan::FromSeconds(seconds));
    }

    DailyRewardData calendar;
    RewardedAdDouble* ads = nullptr;
    UIDailyRewardPanel* calendarPanel = nullptr;
    std::vector<UIDaySlot*> days;
    eng::Transform* arrow = nullptr;
    DailyRewardButton* dailyButton = nullptr;
    int claims = 0;
};
