// The store's packs and page: the free gem pack's cap, wait and daily reset
// with its free button, gold amounts that follow the level, gold for gems,
// the page's opening and closing, and the HUD button's badge.
#include <gtest/gtest.h>

#include "game/entities/Level.h"
#include "game/ui/panels/StoreFixture.h"

namespace {

class StorePacks : public StoreTest {
public:
    // A fixed calendar day with a chosen time. Passing another day is how a test crosses into the
    // next daily count.
    static eng::DateTime Clock(int hour, int minute, int day = 5) { return {2026, 3, day, hour, minute, 0}; }
    // Empty text stands for a hidden notice, so one string check covers both whether a warning is
    // up and what it says.
    std::string Warning() const {
        return notice->gameObject()->activeSelf() ? notice->messageTxt->text() : "";
    }
    // The level rises before the event is raised, because the listeners work out their amounts
    // from the level they find.
    void LevelUp() {
        Level* level = game->player->level.Get();
        level->current += 1;
        level->onLevelUp.Invoke();
    }
};

TEST_F(StorePacks, AFreeGemPackClaimsWithinItsCapAfterItsWaitAndReadsZeroTheNextDay) {
    // The clock is set before the store starts, as a fresh pack takes the current time as its
    // first claim time. Afterwards the time of day moves by At alone; running frames does not
    // advance it.
    At(Clock(9, 59));
    StartWithStore();
    EXPECT_EQ(Text(gemPack->gemAmountTxt), "10 gems");
    EXPECT_EQ(Text(gemPack->priceTxt), "Free");
    EXPECT_EQ(Text(gemPack->maxClaimInDayTxt), "Max 0/3");

    At(Clock(10, 0));
    gemPack->button->Click();
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].placement, "Watch Ads Claim Free Gem");
    Frames(2);
    EXPECT_EQ(game->gameData.gemAmount, 10);
    EXPECT_EQ(Text(gemPack->maxClaimInDayTxt), "Max 1/3");
    // 10:00 plus the wait of 30 minutes. Time and count are both saved as soon as the reward is
    // paid.
    EXPECT_EQ(FileLoader::LoadNextClaimFreeCurrencyTime(Currency::GEM), Clock(10, 30).ToString());
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("GEM"), 1);
    EXPECT_EQ(Reminders().size(), 1u);
    At(Clock(10, 31));
    gemPack->button->Click();
    Frames(2);
    EXPECT_EQ(game->gameData.gemAmount, 20);

    At(Clock(10, 45));
    gemPack->button->Click();
    // The second claim at 10:31 set the next one to 11:01, and from 10:45 that is 16 minutes. A
    // click during the wait warns without asking for an ad, so the requests stay at 2.
    EXPECT_EQ(Warning(), "Next free gems in <color=#e3f207>16m 00s</color>");
    EXPECT_EQ(ads->requests.size(), 2u);
    // This warning lasts about a second and a half: still up after 1.4 s, gone after 1.55 s. The
    // daily limit's warning below goes after about one second.
    Seconds(1.4f);
    EXPECT_FALSE(Warning().empty());
    Seconds(0.15f);
    EXPECT_TRUE(Warning().empty());

    At(Clock(11, 2));
    gemPack->button->Click();
    Frames(2);
    EXPECT_EQ(game->gameData.gemAmount, 30);
    EXPECT_EQ(Text(gemPack->maxClaimInDayTxt), "Max <color=red>3/3</color>");
    gemPack->button->Click();
    EXPECT_EQ(Warning(), "Daily limit reached!");
    Seconds(0.9f);
    EXPECT_FALSE(Warning().empty());
    Seconds(0.15f);
    EXPECT_TRUE(Warning().empty());
    EXPECT_EQ(ads->requests.size(), 3u);

    // 9:00 on the next day is past the last wait, which ended at 11:32 the day before. The reload
    // within about three seconds brings the count back to 0, with no restart of the store.
    At(Clock(9, 0, 6));
    Seconds(3.1f);
    EXPECT_EQ(Text(gemPack->maxClaimInDayTxt), "Max 0/3");
    EXPECT_FALSE(gemPack->ReachLimited());
    gemPack->button->Click();
    Frames(2);
    EXPECT_EQ(game->gameData.gemAmount, 40);
    const auto calls = EventsNamed("reward_call_follow_retention");
    const auto successes = EventsNamed("reward_success_follow_retention");
    // Four claims were paid. The two refused clicks logged no call, or there would be six.
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_EQ(successes.size(), 4u);
    EXPECT_EQ(Param(calls[0], "item"), "Claim Free Gem");
    EXPECT_EQ(Param(successes[0], "item"), "Claim Free Gem");
    EXPECT_EQ(Param(successes[0], "retention_day"), "3");
}

TEST_F(StorePacks, TheFreeButtonsBadgeAndCountdownFollowTheirPack) {
    StartWithStore();
    // The next time is now: due for the badge (at or after), no countdown (before only).
    Frames(5);
    EXPECT_TRUE(goldButton->hasNotify());
    EXPECT_FALSE(goldButton->nextClaimTimeTxt->gameObject()->activeSelf());
    // One second past the claim time, where the pack may be claimed.
    At(kNoon.AddSeconds(1));
    freeGold->button->Click();
    Frames(6);
    EXPECT_FALSE(goldButton->hasNotify());
    EXPECT_TRUE(goldButton->nextClaimTimeTxt->gameObject()->activeSelf());
    // The full 30 minutes, since the clock has stood still since the claim.
    EXPECT_EQ(Text(goldButton->nextClaimTimeTxt), "Free in 30m 00s");
    EXPECT_EQ(Param(EventsNamed("reward_call_follow_retention")[0], "item"), "");
    EXPECT_EQ(Param(EventsNamed("reward_success_follow_retention")[0], "item"), "Claim Free Gold");
    // At the cap: neither badge nor countdown.
    freeGold->_claimedInDay = 3;
    Frames(5);
    EXPECT_FALSE(goldButton->hasNotify());
    EXPECT_FALSE(goldButton->nextClaimTimeTxt->gameObject()->activeSelf());
}

TEST_F(StorePacks, GoldAmountsFollowTheLevelWithoutReopening) {
    const struct {
        float factor;
        int32_t level, gold;
    } cases[] = {{0.5f, 1, 510}, {0.5f, 100, 1500}, {1.5f, 1, 1530}, {0.33f, 3, 349}};
    for (const auto& c : cases)
        EXPECT_EQ(UIGoldPack::GoldFor(c.factor, c.level), c.gold) << c.factor << " " << c.level;

    StartWithStore();
    EXPECT_EQ(Text(freeGold->goldAmountTxt), "510 golds");
    EXPECT_EQ(Text(boughtGold->goldAmountTxt), "1530 golds");
    EXPECT_EQ(Text(boughtGold->priceTxt), "20");
    // Level 2 gives 0.5 * 1040 = 520 on an open page.
    LevelUp();
    EXPECT_EQ(Text(freeGold->goldAmountTxt), "520 golds");
    store->Close();
    Seconds(0.5f);
    // The page is closed by now, and the amount must still move to 0.5 * 1060 = 530: the pack goes
    // on listening while hidden.
    LevelUp();
    EXPECT_EQ(Text(freeGold->goldAmountTxt), "530 golds");
}

TEST_F(StorePacks, AGoldPackForGemsPaysGoldOnlyWhenTheGemsSuffice) {
    // One gem below the price of 20, so that the single gem added later decides the purchase.
    StartWithStore(19);
    const int32_t gold = game->gameData.goldAmount;
    boughtGold->button->Click();
    EXPECT_EQ(game->gameData.gemAmount, 19);
    EXPECT_EQ(game->gameData.goldAmount, gold);
    EXPECT_TRUE(EventsNamed("spend_virtual_currency").empty());
    EXPECT_EQ(Warning(), "<color=#e3f207>Not enough gems!</color>");
    game->AddGem(1, false);
    boughtGold->button->Click();
    EXPECT_EQ(game->gameData.gemAmount, 0);
    EXPECT_EQ(game->gameData.goldAmount, gold + 1530);
    const auto spent = EventsNamed("spend_virtual_currency");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(Param(spent[0], "value"), "20");
    EXPECT_EQ(Param(spent[0], "source"), "buy_gold");
    EXPECT_TRUE(ads->requests.empty());
}

TEST_F(StorePacks, ThePageOpensWithoutScrollingThenScrollsAndClosesBackToWhereItWasOpened) {
    Start();
    // Opens with a scroll target of 300 and as coming from the treasure page. Content starts at 0
    // and the frame at scale 0.
    store->Show(300, true);
    EXPECT_FALSE(store->scrollRect->vertical);
    EXPECT_EQ(store->content->anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(store->frame->localScale(), glm::vec3(0));
    Seconds(0.3f);
    EXPECT_FALSE(store->scrollRect->vertical) << "no scrolling until the open ends";
    // 0.36 s in all, just past the opening. The frame rests at 0.9 and the scroll has begun but
    // covered less than a tenth of its way; it needs about another second to reach 300.
    Seconds(0.06f);
    EXPECT_NEAR(store->frame->localScale().x, 0.9f, 1e-3f);
    EXPECT_TRUE(store->scrollRect->vertical);
    EXPECT_LT(store->content->anchoredPosition().y, 30);
    Seconds(1.02f);
    EXPECT_NEAR(store->content->anchoredPosition().y, 300, 1e-3f);
    store->Close();
    Seconds(0.36f);
    EXPECT_FALSE(store->gameObject()->activeSelf());
    EXPECT_TRUE(treasure->activeSelf()) << "opened from the treasure page, it returns there";

    // Hidden by hand, so that a wrong return to it would show. Opened from the HUD button, the
    // store must close without bringing it back.
    treasure->SetActive(false);
    storeButton->button->Click();
    Seconds(0.4f);
    EXPECT_TRUE(store->gameObject()->activeSelf());
    EXPECT_FALSE(store->fromInstruction);
    store->Close();
    Seconds(0.36f);
    EXPECT_FALSE(store->gameObject()->activeSelf());
    EXPECT_FALSE(treasure->activeSelf());
}

TEST_F(StorePacks, TheHudButtonsBadgeReloadsEveryThreeSecondsFromTheFreePacks) {
    Start();
    Frames(5);
    EXPECT_FALSE(storeButton->hasNotify()) << "a pack whose next time is now is not yet free for the store";
    // The store counts a pack as free strictly after its claim time, unlike the free button's own
    // badge, which is due at that very moment.
    At(kNoon.AddSeconds(1));
    Seconds(3.1f);
    EXPECT_TRUE(store->FreeToClaimGemPack());
    EXPECT_TRUE(store->FreeToClaimGoldPack());
    EXPECT_TRUE(storeButton->hasNotify());
    gemPack->_claimedInDay = 3;
    freeGold->_claimedInDay = 3;
    // The badge is refreshed every three seconds, so the test waits a little longer before it
    // reads the change.
    Seconds(3.1f);
    EXPECT_FALSE(storeButton->hasNotify());
}

}  // namespace
