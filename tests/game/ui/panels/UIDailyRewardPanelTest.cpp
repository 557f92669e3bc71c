// The daily calendar: the statuses, arrow and shadows by the days since the
// first start, claims free and by rewarded ad, the countdown to the device's
// midnight read on the network clock, and the HUD button's badge.
#include <gtest/gtest.h>

#include <set>

#include "game/ui/panels/RewardPanelsFixture.h"

namespace {

using Status = DayRewardStatus;

// Checks the seven-day calendar, whose state follows from the saved first start, the saved claims
// and today's date. A test picks a first start, opens the calendar with StartWithCalendar, then
// claims through the slots' buttons or moves the clock. A claim goes straight through on a free
// day and by way of a rewarded ad on the others, and ends in the save, the gold, the slot's status
// and the HUD badge. The slots update while the panel is open, so a midnight that passes needs no
// reopening.
class DailyCalendar : public RewardPanelsTest {
public:
    // A first start c midnights before today, late in its morning.
    static eng::DateTime StartDaysAgo(int c) { return kNoon.Date().AddDays(-c).AddHours(11); }
};

// On the day with count c, days 1 to c+1 can be claimed, day c+2 is next and the rest are locked.
// With c = 2, days 1 to 3 are open, 4 counts down and 5 to 7 wait.
TEST_F(DailyCalendar, StatusesArrowAndShadowsFollowTheDaysSinceTheFirstStart) {
    // The sets hold day numbers from 1, while today is a slot index from 0.
    struct Case {
        int c;
        std::set<int> claimable, next, locked;
        int today;  // the slot the arrow and the selection are on
        std::set<int> shadowed;
    };
    // First day, mid-calendar, and past the end: with c = 9 all seven days are open, none is next,
    // and the arrow stays on the last slot, index 6.
    const Case cases[] = {
        {0, {1}, {2}, {3, 4, 5, 6, 7}, 0, {2, 3, 4, 5, 6, 7}},
        {2, {1, 2, 3}, {4}, {5, 6, 7}, 2, {4, 5, 6, 7}},
        {9, {1, 2, 3, 4, 5, 6, 7}, {}, {}, 6, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        StartWithCalendar(StartDaysAgo(k.c));
        EXPECT_EQ(UIDailyRewardPanel::DayCount(WorldTimeAPI::Today(), calendarPanel->startPlayThisGameTime),
                  k.c);
        EXPECT_EQ(DaysWith(Status::CLAIMABLE), k.claimable);
        EXPECT_EQ(DaysWith(Status::NEXT_TIME_CLAIM), k.next);
        EXPECT_EQ(DaysWith(Status::LONG_TIME_CLAIM), k.locked);
        EXPECT_EQ(Shadowed(), k.shadowed);
        // The arrow follows today's slot sideways only; its height stays fixed.
        EXPECT_FLOAT_EQ(arrow->position().x, days[k.today]->transform()->position().x);
        EXPECT_FLOAT_EQ(arrow->localPosition().y, 80);
        for (size_t i = 0; i < days.size(); ++i) {
            const UIDaySlot* slot = days[i];
            EXPECT_EQ(slot->onSelectingFrame->activeSelf(), static_cast<int>(i) == k.today) << i;
            const bool claimable = slot->status == Status::CLAIMABLE;
            // An open slot offers exactly one of the two buttons, free or ad, and a slot that is
            // not open offers neither.
            EXPECT_EQ(slot->claimBtn->gameObject()->activeSelf(), claimable && slot->data.isFree) << i;
            EXPECT_EQ(slot->watchVideoToClaimBtn->gameObject()->activeSelf(), claimable && !slot->data.isFree)
                << i;
            EXPECT_EQ(slot->nextTimeToClaimTxt->gameObject()->activeSelf(),
                      slot->status == Status::NEXT_TIME_CLAIM)
                << i;
            EXPECT_EQ(slot->calculatingNextClaim, slot->status == Status::NEXT_TIME_CLAIM) << i;
        }
        ASSERT_EQ(calendarPanel->dayRewardView->slots.size(), 1u);
        // The view below shows today's reward, and day n is worth 10 times n: slot index 2 is day
        // 3 and shows 30.
        EXPECT_EQ(calendarPanel->dayRewardView->slots[0]->amountTxt->text(),
                  std::to_string(10 * (k.today + 1)));
        // Nothing claimed yet: the HUD's badge is on in every case.
        Frames(5);
        EXPECT_TRUE(dailyButton->notifyIcon->activeSelf());
        // The next case is another player's first start.
        eng::DestroyImmediate(root);
        Frame();
        // These pointers lead into the scene just destroyed, so they must go before the next one
        // is built.
        days.clear();
        // The first start is kept in the save, so a new folder is needed or the next case would
        // still count from this one's.
        UseFreshDataFolder(TempDir() / ("data" + std::to_string(k.c)));
        BuildScene();
    }
}

// The days can be claimed in any order: day 2 first by ad, then day 1 free, each paying its own
// amount.
TEST_F(DailyCalendar, AnAdDayBeforeAFreeOneIsClaimedWhenTheAdPaysOut) {
    StartWithCalendar(StartDaysAgo(2));
    const int gold = game->gameData.goldAmount;
    ads->answer = RewardedAdDouble::Answer::Grant;
    days[1]->watchVideoToClaimBtn->Click();
    EXPECT_FALSE(FileLoader::LoadDailyRewardClaimStatus(2));  // the ad pays out a frame later
    Frames(2);
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].placement, "Watch Ads Claim Daily Reward");
    EXPECT_TRUE(FileLoader::LoadDailyRewardClaimStatus(2));
    EXPECT_FALSE(FileLoader::LoadDailyRewardClaimStatus(1));
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // Day 2 pays 20. Day 1 adds 10 later, which makes 30 in all.
    EXPECT_EQ(game->gameData.goldAmount, gold + 20);
    EXPECT_EQ(days[1]->status, Status::CLAIMED);
    EXPECT_TRUE(days[1]->claimedIcon->activeSelf());
    EXPECT_FALSE(days[1]->watchVideoToClaimBtn->gameObject()->activeSelf());
    // The events are counted before the free claim, so both come from the one ad.
    for (const char* name : {"reward_call_follow_retention", "reward_success_follow_retention"}) {
        SCOPED_TRACE(name);
        const std::vector<eng::AnalyticsEvent> events = EventsNamed(name);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(Param(events[0], "retention_day"), "3");
        EXPECT_EQ(Param(events[0], "item"), "Daily Reward");
    }

    // A free day needs no frame to pass: the save, the gold and the claim count change within the
    // click.
    days[0]->claimBtn->Click();
    EXPECT_TRUE(FileLoader::LoadDailyRewardClaimStatus(1));
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(game->gameData.goldAmount, gold + 30);
    EXPECT_EQ(ads->requests.size(), 1u);
    // Reopened, both stay claimed.
    calendarPanel->gameObject()->SetActive(false);
    calendarPanel->gameObject()->SetActive(true);
    // Closing and reopening makes the panel show its statuses afresh, which proves that they come
    // from the save.
    EXPECT_EQ(DaysWith(Status::CLAIMED), (std::set<int>{1, 2}));
}

// The request itself is logged even when refused, but the day stays open with its button showing,
// so it can be tried again.
TEST_F(DailyCalendar, ARefusedAdChangesNothingButTheCallEvent) {
    StartWithCalendar(StartDaysAgo(2));
    const int gold = game->gameData.goldAmount;
    ads->answer = RewardedAdDouble::Answer::Refuse;
    days[1]->watchVideoToClaimBtn->Click();
    Frames(3);
    EXPECT_FALSE(FileLoader::LoadDailyRewardClaimStatus(2));
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(game->gameData.goldAmount, gold);
    EXPECT_EQ(days[1]->status, Status::CLAIMABLE);
    EXPECT_TRUE(days[1]->watchVideoToClaimBtn->gameObject()->activeSelf());
    EXPECT_EQ(EventsNamed("reward_call_follow_retention").size(), 1u);
    EXPECT_TRUE(EventsNamed("reward_success_follow_retention").empty());
}

// Crosses midnight with the panel open. The day count changes with the date, not 24 hours after
// the first start at eight.
TEST_F(DailyCalendar, TomorrowCountsDownToTheDevicesMidnightAndOpensThere) {
    const eng::DateTime late(2026, 3, 5, 23, 59, 55);
    // Now is read from the network clock and midnight from the device's, so both are set alike. If
    // they differed, the time left would not be five seconds.
    SetNetworkTime(late);
    device->Set(late);
    StartWithCalendar(eng::DateTime(2026, 3, 5, 8, 0, 0));
    EXPECT_EQ(days[1]->status, Status::NEXT_TIME_CLAIM);
    EXPECT_EQ(days[1]->nextClaimTime, eng::DateTime(2026, 3, 6, 0, 0, 0));
    // Ten frames have gone by on the game's clock, none on the real one.
    EXPECT_EQ(days[1]->nextTimeToClaimTxt->text(), "00:00:05");
    Advance(3);
    Frame();
    EXPECT_EQ(days[1]->nextTimeToClaimTxt->text(), "00:00:02");
    // Three seconds and two make five: exactly midnight, and the day must open on that moment.
    Advance(2);
    Frames(2);
    EXPECT_EQ(DaysWith(Status::CLAIMABLE), (std::set<int>{1, 2}));
    EXPECT_EQ(DaysWith(Status::NEXT_TIME_CLAIM), std::set<int>{3});
    // The selection moves on as well: today is now the second slot.
    EXPECT_FLOAT_EQ(arrow->position().x, days[1]->transform()->position().x);
}

// The badge compares two counts, days opened and days claimed, and does not look at which days
// they are.
TEST_F(DailyCalendar, TheBadgeShowsWhileFewerDaysAreClaimedThanHaveOpened) {
    const eng::DateTime first = kNoon;
    StartWithCalendar(first.AddHours(-1));
    auto badge = [this] {
        // The badge does not react at once, so it gets five frames before it is read.
        Frames(5);
        return dailyButton->notifyIcon->activeSelf();
    };
    EXPECT_TRUE(badge());
    days[0]->claimBtn->Click();
    EXPECT_EQ(dailyButton->claimedDay, 1);
    EXPECT_FALSE(badge());
    // On each new day one more has opened than is claimed, so the badge lights; the claim evens
    // the counts and puts it out.
    for (int day = 2; day <= 7; ++day) {
        SCOPED_TRACE(day);
        AdvanceRealSeconds(24 * 3600);
        EXPECT_TRUE(badge());
        // Calls the slot's claim directly, so that ad days need no ad here.
        days[static_cast<size_t>(day - 1)]->Claim();
        EXPECT_FALSE(badge());
    }
    // Past the calendar's end: seven claims keep it off for good.
    AdvanceRealSeconds(5 * 24 * 3600);
    // Eleven midnights have passed, but the calendar has only seven days, so the opened count must
    // stop at seven or the badge would light again.
    EXPECT_FALSE(badge());
    // The count survives a launch, and the start of play is never moved.
    Relaunch(kNoon);
    EXPECT_EQ(dailyButton->claimedDay, 7);
    EXPECT_EQ(dailyButton->startPlayThisGameTime, first.AddHours(-1));
    EXPECT_FALSE(badge());
}

}  // namespace
