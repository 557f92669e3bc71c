// The HUD's online-reward schedule with its claim panel, and the boosts:
// each milestone waits from the launch or the last claim, only the milestone
// reached is saved, and the boosts show their time left or their offer.
#include <gtest/gtest.h>

#include "game/ui/panels/RewardPanelsFixture.h"

namespace {

// Checks the online rewards from the HUD's countdown to the claim panel, and the timed boosts
// beside them. Launch builds the HUD parts, the boosts and the panel by hand and starts the scene;
// Relaunch does it again over the same save and clock. A milestone's due time is set at launch or
// at a claim and compared with the real clock, so Minutes moves that clock and then runs frames. A
// claim passes from the panel to the save, which holds the milestone but not the time already
// waited.
class OnlineRewards : public RewardPanelsTest {
public:
    // The base must run first, since Launch hangs its parts on the HUD, root and popup built
    // there. The milestones are filled in before Launch because the HUD sets its first due time at
    // the start.
    void SetUp() override {
        RewardPanelsTest::SetUp();
        // Waits of 5, 10 and 15 minutes; the second needs an ad.
        for (int i = 0; i < 3; ++i)
            milestones.data.push_back(
                {i != 1, 5 * (i + 1), {RewardData(RewardType::GEM, std::to_string(i + 1), nullptr)}});
        Launch();
    }
    // The HUD's online parts, its boosts and the claim panel on a new launch.
    void Launch() {
        // The HUD points at the fixture's own list, so a change to it shows after the next
        // Relaunch.
        hud->onlineRewardData = &milestones;
        eng::GameObject* hudObject = hud->gameObject();
        hud->onlineRewardBtn = Child("Online", hudObject)->AddComponent<eng::Button>();
        hud->onlineNotify = Child("Due", hud->onlineRewardBtn->gameObject());
        hud->nextClaimTimeObj = Child("Countdown", hud->onlineRewardBtn->gameObject());
        hud->nextClaimOnlineTxt = LabelUnder("Time", hud->nextClaimTimeObj.Get());
        onlineButton = hud->onlineRewardBtn->gameObject()->AddComponent<OnlineRewardButton>();
        // The badge and the HUD share one notify object, so Due reads what either of them shows.
        onlineButton->notifyIcon = hud->onlineNotify;
        onlineButton->ingamePanel = hud;
        // Goes through the addresses of the HUD's three boost fields, so that each new button can
        // be stored back in its field.
        for (auto* boost : {&hud->x2GoldBtn, &hud->x2ExpBtn, &hud->removeAds24hBtn}) {
            eng::GameObject* boostObject = Child("Boost", hudObject);
            BoostButton* b = boostObject->AddComponent<BoostButton>();
            b->button = Child("Offer", boostObject)->AddComponent<eng::Button>();
            b->timeObject = Child("Time", boostObject);
            b->remainingTimeTxt = LabelUnder("Label", b->timeObject.Get());
            *boost = b;
        }
        eng::GameObject* panelObject = Child("OnlineReward", root);
        // The panel starts closed; the HUD's button is what opens it.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<UIOnlineRewardPanel>();
        panel->frame = Child("Frame", panelObject)->transform();
        panel->freeToClaimBtn = Child("Free", panelObject)->AddComponent<eng::Button>();
        panel->watchAdsToClaimBtn = Child("Watch", panelObject)->AddComponent<eng::Button>();
        panel->closeBtn = Child("Close", panelObject)->AddComponent<eng::Button>();
        panel->nextClaimTimeTxt = LabelUnder("ClaimIn", panelObject);
        eng::GameObject* viewObject = Child("Rewards", panelObject);
        panel->view = viewObject->AddComponent<UIRewardView>();
        panel->view->rewardsContainer = Child("Slots", viewObject)->transform();
        // Borrows the popup's slot template, so the popup has to exist before this runs.
        panel->view->slotTemplate = popup->view->slotTemplate;
        game->onlineRewardPopup = panelObject;
        treasure = Child("Treasure", root);
        treasure->SetActive(false);
        game->treasurePanel = treasure;
        // Comes last, when all the references above are in place.
        Start();
    }
    // The save folder, the clock and the milestones stay as they are; the HUD and panel are new,
    // so pointers taken earlier no longer hold.
    void Relaunch() {
        eng::DestroyImmediate(root);
        Frame();
        BuildScene();
        Launch();
    }
    // The clock jumps in one step, and then five frames give the HUD, which does not refresh on
    // every frame, time to see it.
    void Minutes(double minutes) {
        AdvanceRealSeconds(minutes * 60);
        Frames(5);
    }
    bool Due() const { return hud->onlineNotify->activeSelf(); }
    // Opens the panel and claims the due milestone with its button.
    void ClaimNow() {
        hud->onlineRewardBtn->Click();
        // A failed ASSERT leaves this helper only, and the calling test runs on.
        ASSERT_TRUE(panel->gameObject()->activeSelf());
        Frame();
        eng::Button* claim =
            panel->currentReward.isFree ? panel->freeToClaimBtn.Get() : panel->watchAdsToClaimBtn.Get();
        ASSERT_TRUE(claim->gameObject()->activeSelf());
        claim->Click();
        // Enough for a rewarded ad to pay out; a free claim does not need it.
        Frames(2);
    }

    OnlineRewardsData milestones;
    OnlineRewardButton* onlineButton = nullptr;
    UIOnlineRewardPanel* panel = nullptr;
    eng::GameObject* treasure = nullptr;
};

// Time spent waiting is not saved: a relaunch starts the current milestone's wait again but keeps
// the milestone itself.
TEST_F(OnlineRewards, EachMilestoneWaitsFromTheLaunchOrTheLastClaim) {
    EXPECT_EQ(hud->milestone, 0);
    EXPECT_EQ(hud->nextClaimOnlineTime, kNoon.AddMinutes(5));
    Minutes(4.9);
    EXPECT_FALSE(Due());
    EXPECT_TRUE(hud->nextClaimTimeObj->activeSelf());
    // 0.1 of a minute is left, which is six seconds.
    EXPECT_EQ(hud->nextClaimOnlineTxt->text(), "00:00:06");
    Minutes(0.2);
    EXPECT_TRUE(Due());
    EXPECT_FALSE(hud->nextClaimTimeObj->activeSelf());

    // Claimed at minute 7: the second is due at 17.
    Minutes(1.9);
    ClaimNow();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // The first milestone pays one gem.
    EXPECT_EQ(game->gameData.gemAmount, 1);
    EXPECT_EQ(hud->milestone, 1);
    EXPECT_EQ(FileLoader::LoadOnlineRewardMileStone(), 1);
    EXPECT_EQ(hud->nextClaimOnlineTime, kNoon.AddMinutes(17));
    EXPECT_EQ(hud->currentOnlineReward.time, 10);

    // Relaunched at minute 9: the wait of the second starts again in full.
    Minutes(2);
    Relaunch();
    EXPECT_EQ(hud->milestone, 1);
    EXPECT_EQ(hud->nextClaimOnlineTime, kNoon.AddMinutes(19));
    // Minute 18.9 is just short of the new due time of 19, and well past the 17 that held before
    // the relaunch.
    Minutes(9.9);
    EXPECT_FALSE(Due());
    Minutes(0.2);
    EXPECT_TRUE(Due());
    EXPECT_TRUE(onlineButton->notifyIcon->activeSelf());
}

// One milestone of each kind: the first is free, the second needs an ad and is refused once before
// it is granted.
TEST_F(OnlineRewards, ThePanelCountsDownThenOffersItsClaimAndARefusedAdLeavesItDue) {
    hud->onlineRewardBtn->Click();
    Frame();
    EXPECT_EQ(panel->view->slots.size(), 1u);
    EXPECT_TRUE(panel->nextClaimTimeTxt->gameObject()->activeSelf());
    // Frames do not move the real clock, so the full five minutes are still left.
    EXPECT_EQ(panel->nextClaimTimeTxt->text(),
              UIOnlineRewardPanel::TimeLeftText("", eng::TimeSpan::FromMinutes(5)));
    EXPECT_EQ(UIOnlineRewardPanel::TimeLeftText("Claim in", eng::TimeSpan::FromMinutes(5)),
              "Claim in <color=#B01A1C><size=120%>00:05:00</size></color>");
    EXPECT_FALSE(panel->freeToClaimBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel->watchAdsToClaimBtn->gameObject()->activeSelf());
    Minutes(6);
    ClaimNow();

    // The second needs an ad: refused, it stays due and the panel open.
    Minutes(11);
    // Claimed at minute 6, the second milestone is due at 16, and it is now minute 17.
    ads->answer = RewardedAdDouble::Answer::Refuse;
    hud->onlineRewardBtn->Click();
    Frame();
    EXPECT_FALSE(panel->freeToClaimBtn->gameObject()->activeSelf());
    panel->watchAdsToClaimBtn->Click();
    Frames(3);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(hud->milestone, 1);
    EXPECT_EQ(ads->requests.back().placement, "Claim Online Reward");
    EXPECT_TRUE(EventsNamed("reward_success_follow_retention").empty());

    // The second try uses the panel left open by the refusal, without a new click on the HUD.
    ads->answer = RewardedAdDouble::Answer::Grant;
    panel->watchAdsToClaimBtn->Click();
    Frames(3);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(hud->milestone, 2);
    const std::vector<eng::AnalyticsEvent> calls = EventsNamed("reward_call_follow_retention");
    const std::vector<eng::AnalyticsEvent> successes = EventsNamed("reward_success_follow_retention");
    // The free claim logs no ad events. The refused and the granted ad each log a call, and the
    // granted one alone a success.
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(Param(calls[1], "item"), "");
    EXPECT_EQ(Param(successes[0], "item"), "Claim Online Reward");
    EXPECT_EQ(Param(successes[0], "retention_day"), "3");
}

// Claims fall at minutes 6, 17 and 33, each a minute after its milestone is due at 5, 16 and 32.
TEST_F(OnlineRewards, AfterTheLastClaimTheButtonIsGoneForGood) {
    Minutes(6);
    ClaimNow();
    Minutes(11);
    ClaimNow();
    Minutes(16);
    ClaimNow();
    // Three is one past the last index, and this saved value is what keeps the button hidden after
    // a relaunch.
    EXPECT_EQ(FileLoader::LoadOnlineRewardMileStone(), 3);
    Frames(5);
    EXPECT_FALSE(hud->onlineRewardBtn->gameObject()->activeSelf());
    Relaunch();
    Frames(5);
    EXPECT_FALSE(hud->onlineRewardBtn->gameObject()->activeSelf());
    // With no milestone left the due time keeps its default value.
    EXPECT_EQ(hud->nextClaimOnlineTime, eng::DateTime());
}

// Whole days are dropped from the text: 25 hours read as 01:00:00. The boosts differ and show 27
// hours in full.
TEST_F(OnlineRewards, ALongWaitShowsTheHourOfTheDayOnly) {
    milestones.data[0].time = 25 * 60;
    // The due time was already set from the old wait, so the change needs a new launch to count.
    Relaunch();
    Frames(5);
    EXPECT_EQ(hud->nextClaimOnlineTxt->text(), "01:00:00");
}

// Offer and time left take turns: one is hidden while the other shows.
TEST_F(OnlineRewards, ABoostShowsItsTimeLeftWhileItRunsAndItsOfferOnceEnded) {
    BoostButton* gold = hud->x2GoldBtn.Get();
    game->x2GoldEndTime = kNoon.AddMinutes(3);
    game->x2ExpEndTime = kNoon.AddHours(27);
    Frames(5);
    EXPECT_FALSE(gold->button->gameObject()->activeSelf());
    EXPECT_TRUE(gold->timeObject->activeSelf());
    EXPECT_EQ(gold->remainingTimeTxt->text(), "00:03:00");
    EXPECT_EQ(hud->x2ExpBtn->remainingTimeTxt->text(), "27:00:00");
    // This boost was given no end time, so it shows its offer.
    EXPECT_TRUE(hud->removeAds24hBtn->button->gameObject()->activeSelf());
    // Counted on fifth frames only.
    AdvanceRealSeconds(1);
    Frame();
    // A single frame may or may not be one that refreshes the label, so the expected text depends
    // on the frame count.
    const bool fifth = eng::Time::frameCount() % 5 == 0;
    EXPECT_EQ(gold->remainingTimeTxt->text(), fifth ? "00:02:59" : "00:03:00");
    // Among five frames in a row one is sure to be a fifth.
    Frames(5);
    EXPECT_EQ(gold->remainingTimeTxt->text(), "00:02:59");
    Minutes(3);
    EXPECT_TRUE(gold->button->gameObject()->activeSelf());
    EXPECT_FALSE(gold->timeObject->activeSelf());
}

// A second ad extends the running boost from its end, so no bought time is lost.
TEST_F(OnlineRewards, TwoBoostAdsGiveFortyMinutesFromTheFirstAndTheAdFreeOfferOpensTheTreasure) {
    hud->x2ExpBtn->button->Click();
    Frames(2);
    // Read once the ad has paid out, since the twenty minutes count from the grant.
    const eng::DateTime first = WorldTimeAPI::GetCurrentDateTime();
    EXPECT_EQ(game->x2ExpEndTime, first.AddMinutes(20));
    AdvanceRealSeconds(60);
    // Called directly, because the offer button is hidden while the boost runs.
    hud->AddX2ExpTime();
    Frames(2);
    // 20 and 20 from the first grant. Counted from the second ad, a minute later, it would end at
    // minute 21.
    EXPECT_EQ(game->x2ExpEndTime, first.AddMinutes(40));
    ASSERT_EQ(ads->requests.size(), 2u);
    EXPECT_EQ(ads->requests[0].placement, "Watch Ads X2 Exp");
    EXPECT_EQ(Param(EventsNamed("reward_success_follow_retention").back(), "item"), "X2 Exp");

    ads->answer = RewardedAdDouble::Answer::Refuse;
    hud->x2GoldBtn->button->Click();
    Frames(2);
    EXPECT_EQ(ads->requests.back().placement, "Watch Ads X2 Gold");
    // A refused ad adds no time, so the gold boost's end does not lie in the future.
    EXPECT_LE(game->x2GoldEndTime, WorldTimeAPI::GetCurrentDateTime());

    hud->removeAds24hBtn->button->Click();
    EXPECT_TRUE(treasure->activeSelf());
}

}  // namespace
