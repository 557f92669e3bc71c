// The store's chests: the rarity roll, the scripted first chests, the free
// chest by rewarded ad with its countdown, cap and daily reset, chests for
// gems, the fallback of an empty rarity and the opening popup's order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/persistence/SaveKeys.h"
#include "game/ui/panels/StoreFixture.h"

namespace {

// Drives the store's two chests through their buttons and purchase calls, then reads back labels,
// saved counts, owned items, gems and analytics events. A test first adjusts the database or store
// data, then starts the store, moves the clock with At and runs frames so that the widgets notice.
// A free chest goes from the button click to a rewarded ad and pays out frames later, while a gem
// purchase gives its item within the call. Both ways feed the same saved count per chest kind,
// which picks the scripted row. The final test follows the opening popup frame by frame.
class StoreChests : public StoreTest {};

// Each upper bound belongs to its own rarity. With shares 60/30/9 the running sums are 60, 90 and
// 99, so roll 60 is common, 61 uncommon, 91 rare and 100 legendary. A zero share is stepped over:
// with 0/0/100 even roll 1 is rare.
TEST(ChestRoll, RollsFallInTheSharesOfTheFirstThreeAndLegendaryAboveTheirSum) {
    struct Case {
        int32_t common, uncommon, rare, legendary;
        int32_t roll;
        ItemRarity expected;
    };
    const Case cases[] = {
        {60, 30, 9, 1, 1, ItemRarity::COMMON},
        {60, 30, 9, 1, 60, ItemRarity::COMMON},
        {60, 30, 9, 1, 61, ItemRarity::UNCOMMON},
        {60, 30, 9, 1, 90, ItemRarity::UNCOMMON},
        {60, 30, 9, 1, 91, ItemRarity::RARE},
        {60, 30, 9, 1, 99, ItemRarity::RARE},
        {60, 30, 9, 1, 100, ItemRarity::LEGENDARY},
        // The legendary share is shown only: above the first three's sum is legendary.
        {50, 30, 10, 0, 90, ItemRarity::RARE},
        {50, 30, 10, 0, 91, ItemRarity::LEGENDARY},
        {50, 30, 10, 40, 100, ItemRarity::LEGENDARY},
        {0, 0, 100, 0, 1, ItemRarity::RARE},
    };
    for (const Case& c : cases) {
        // The leading four values fill the cap, wait, currency and price, which have no bearing on
        // the roll.
        const ChessData shares{1, 1, Currency::GEM, 1, c.common, c.uncommon, c.rare, c.legendary};
        EXPECT_EQ(UIChess::RarityOfRoll(c.roll, shares), c.expected)
            << c.common << "/" << c.uncommon << "/" << c.rare << " roll " << c.roll;
    }
}

// A free chest and a bought one advance the same count. The free wooden chest takes row one
// (Katana), the first purchase takes row two (Jitte), and the second finds no row left and draws
// the Cutlass.
TEST_F(StoreChests, TheScriptedRowsGiveTheFirstChestsOfTheirKindFreeOrBoughtThenTheDrawTakesOver) {
    database->woodenChessRewardScript = {{1, rare}, {1, uncommon}};
    database->godenChessRewardScript = {{1, legendary}};
    StartWithStore(500);
    // Wooden: every drawn chest is common (the only common item is the Cutlass).
    At(kNoon.AddMinutes(61));
    Frame();
    ASSERT_TRUE(wooden->IsFreeNow());
    wooden->freeBtn->Click();
    // The ad must pay out before the purchases, so that the free chest is the one that uses up the
    // first row.
    Frames(2);
    wooden->BuyWithGem();
    wooden->BuyWithGem();
    // The golden chest keeps its own count: its first row still gives the Shark Saw.
    golden->BuyWithGem();
    golden->BuyWithGem();
    EXPECT_EQ(Owned(),
              (std::vector<std::string>{"Combat", "Katana", "Jitte", "Cutlass", "Shark Saw", "Jitte"}));
    // One free chest and two bought ones make three. The golden count stands at two, past its
    // single row, so its second chest was drawn.
    EXPECT_EQ(FileLoader::LoadNumOfClaimedChess(ChessType::WOODEN), 3);
    EXPECT_EQ(FileLoader::LoadNumOfClaimedChess(ChessType::GOLDEN), 2);
    // The free chest costs nothing, so two wooden at 20 and two golden at 80 leave 300 of the 500
    // gems.
    EXPECT_EQ(game->gameData.gemAmount, 500 - 2 * 20 - 2 * 80);
}

// The wait is measured against a saved due time, not a running timer, which is why it can go on
// across a relaunch.
TEST_F(StoreChests, AFreshStartCountsDownOnceThenTheChestFallsDueAndItsBadgeLights) {
    StartWithStore();
    EXPECT_FALSE(wooden->freeNow);
    EXPECT_TRUE(wooden->nextFreeTimeTxt->gameObject()->activeSelf());
    // With a full hour left the label reads in hours and minutes; below an hour it switches to
    // minutes and seconds.
    EXPECT_EQ(Text(wooden->nextFreeTimeTxt), "Free in: 1h 0m");
    EXPECT_FALSE(wooden->freeBtn->interactable());
    EXPECT_EQ(Text(wooden->maxFreeInDay), "Max: 0/3");
    EXPECT_EQ(Text(wooden->priceGemTxt), "20");
    At(kNoon.AddMinutes(30));
    Frame();
    EXPECT_EQ(Text(wooden->nextFreeTimeTxt), "Free in: 30m 00s");

    // A new launch half-way keeps the first time: the countdown does not start over.
    RelaunchStore();
    EXPECT_EQ(FileLoader::LoadNextClaimChessTime(ChessType::WOODEN, 0), kNoon.AddMinutes(60));
    // One second past the saved time, so the test does not hang on how the exact moment is
    // treated.
    At(kNoon.AddMinutes(60).AddSeconds(1));
    Frames(5);
    EXPECT_TRUE(wooden->freeNow);
    EXPECT_TRUE(wooden->IsFreeNow());
    EXPECT_TRUE(wooden->freeBtn->interactable());
    EXPECT_FALSE(wooden->nextFreeTimeTxt->gameObject()->activeSelf());
    // The badge is a component of its own on the button and gets more frames to pick up the
    // chest's new state.
    Frames(5);
    const FreeChessButton* badge = wooden->freeBtn->gameObject()->GetComponent<FreeChessButton>();
    EXPECT_TRUE(badge->hasNotify());
    EXPECT_TRUE(store->FreeToClaimWoodenChess());
    // The golden chest's wait is longer than the wooden one's hour, so one chest falling due must
    // not light the other.
    EXPECT_FALSE(store->FreeToClaimGoldenChess());
}

// Follows one granted ad through everything it touches: day count, next time, item, chest count,
// label, reminder, popup and events.
TEST_F(StoreChests, AGrantedAdSavesTheCountAndTheNextTimeAddsTheItemAndRemindsBelowTheCap) {
    StartWithStore();
    const eng::DateTime due = kNoon.AddMinutes(61);
    At(due);
    Frame();
    wooden->freeBtn->Click();
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].placement, "Watch Ads To Get Chest");
    // Checked before any frame has run: the click alone must give nothing, since the ad could
    // still be refused.
    EXPECT_TRUE(Owned() == std::vector<std::string>{"Combat"}) << "nothing before the ad pays out";
    Frames(2);
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("WOODEN"), 1);
    // The new wait runs from the moment of the claim, not from when the chest fell due: claimed at
    // minute 61, it is next due at minute 121, not 120.
    EXPECT_EQ(FileLoader::LoadNextClaimChessTime(ChessType::WOODEN, 0), due.AddMinutes(60));
    EXPECT_EQ(Owned(), (std::vector<std::string>{"Combat", "Cutlass"}));
    EXPECT_EQ(FileLoader::LoadNumOfClaimedChess(ChessType::WOODEN), 1);
    EXPECT_EQ(Text(wooden->maxFreeInDay), "Max: 1/3");
    EXPECT_FALSE(wooden->freeNow);
    // One of three free chests is used, so another is still to come today and a reminder is worth
    // setting.
    EXPECT_EQ(Reminders().size(), 1u);
    EXPECT_TRUE(opening->gameObject()->activeSelf());
    const auto calls = EventsNamed("reward_call_follow_retention");
    const auto successes = EventsNamed("reward_success_follow_retention");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(successes.size(), 1u);
    // The call event and the success event must carry the same day and placement, so that the two
    // can be matched.
    for (const auto& e : {calls[0], successes[0]}) {
        EXPECT_EQ(Param(e, "retention_day"), "3");
        EXPECT_EQ(Param(e, "item"), "Watch Ads To Get Chest");
    }
}

// A refusal leaves the chest due with its daily count untouched, so the player can try again at
// once.
TEST_F(StoreChests, ARefusedAdChangesNothing) {
    StartWithStore();
    At(kNoon.AddMinutes(61));
    Frame();
    // The answer has to be set before the click, because the click is what sends the request.
    ads->answer = RewardedAdDouble::Answer::Refuse;
    wooden->freeBtn->Click();
    Frames(2);
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("WOODEN"), 0);
    EXPECT_EQ(Owned(), std::vector<std::string>{"Combat"});
    EXPECT_TRUE(wooden->freeNow);
    EXPECT_TRUE(EventsNamed("reward_success_follow_retention").empty());
}

// The golden chest's cap is one a day, so a single claim is enough to reach it.
TEST_F(StoreChests, AtTheCapTheLabelTurnsRedTheButtonStaysOffGemsStillBuyAndTheNextDayReadsZero) {
    // The wait is cut to an hour so that the golden chest is due at minute 61. This must come
    // before the store starts.
    storeData.goldenChess.freeDuration = 60;
    StartWithStore(100);
    At(kNoon.AddMinutes(61));
    Frame();
    ASSERT_TRUE(golden->freeNow);
    golden->freeBtn->Click();
    Frames(2);
    EXPECT_EQ(Text(golden->maxFreeInDay), "Max: <color=red>1/1</color>");
    // At the cap no countdown is shown either, because the end of the wait would not bring a free
    // chest today.
    EXPECT_FALSE(golden->nextFreeTimeTxt->gameObject()->activeSelf());
    EXPECT_FALSE(golden->freeBtn->interactable());
    EXPECT_TRUE(Reminders().empty()) << "no reminder once the cap is reached";
    // The wait runs out, but the cap holds for the day.
    At(kNoon.AddHours(3));
    // Claimed at minute 61 with an hour's wait, the chest would be due from minute 121. At minute
    // 180 the cap alone holds it back.
    Frames(5);
    EXPECT_FALSE(golden->freeNow);
    EXPECT_FALSE(golden->IsFreeNow());
    EXPECT_FALSE(store->FreeToClaimGoldenChess());
    golden->BuyWithGem();
    EXPECT_EQ(game->gameData.gemAmount, 20);
    // The starting Combat, the free chest's item and the bought one.
    EXPECT_EQ(Owned().size(), 3u);
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("GOLDEN"), 1)
        << "buying changes neither the cap nor the timer";
    const auto spent = EventsNamed("spend_virtual_currency");
    // The free chest spent no gems, so the one event belongs to the purchase.
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(Param(spent[0], "virtual_currency_name"), "gem");
    EXPECT_EQ(Param(spent[0], "value"), "80");
    EXPECT_EQ(Param(spent[0], "source"), "buy_chess_GOLDEN");

    // The first login of the next day (checked every 3 s) zeroes the chests' counts.
    At(kNoon.AddDays(1));
    // Just over the three seconds between login checks, so that one check is sure to fall on the
    // new day.
    Seconds(3.1f);
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("GOLDEN"), 0);
    EXPECT_EQ(Text(golden->maxFreeInDay), "Max: 0/1");
    // With the count back at zero and the saved time long past, the chest is due at once, with no
    // fresh wait.
    EXPECT_TRUE(golden->freeNow);
}

// The player holds 19 gems, one short of the wooden price. The purchase must stop before it
// touches gems, items, count, events or popup.
TEST_F(StoreChests, TooFewGemsBuyNoChestAndLogNothing) {
    StartWithStore(19);
    wooden->BuyWithGem();
    EXPECT_EQ(game->gameData.gemAmount, 19);
    EXPECT_EQ(Owned(), std::vector<std::string>{"Combat"});
    EXPECT_EQ(FileLoader::LoadNumOfClaimedChess(ChessType::WOODEN), 0);
    EXPECT_TRUE(EventsNamed("spend_virtual_currency").empty());
    EXPECT_FALSE(opening->gameObject()->activeSelf());
}

// An empty rarity must not cost the player a paid chest: an item is still given and the error goes
// to the log.
TEST_F(StoreChests, ARarityThePoolLacksDrawsFromTheWholePoolWithAnError) {
    // The pool holds no legendary item; the golden chest set to roll only legendary.
    StartWithStore(100);
    // With the first three shares at zero their sum is 0, so any roll from 1 up is legendary. It
    // is set on the widget after the start, so the store's own data does not overwrite it.
    golden->data = {1, 480, Currency::GEM, 80, 0, 0, 0, 100};
    // Clears what the start logged, so that the error found below must come from this purchase.
    log.Clear();
    golden->BuyWithGem();
    EXPECT_TRUE(log.ContainsAt(
        eng::LogLevel::Error,
        "UIChess: the gacha pool holds no LEGENDARY item; the chest draws from the whole pool"));
    ASSERT_EQ(Owned().size(), 2u);
    const std::string drawn = Owned()[1];
    // The draw is random over the pool, so any of its three items is right.
    EXPECT_TRUE(drawn == "Cutlass" || drawn == "Jitte" || drawn == "Katana") << drawn;
}

// The detail button works as a toggle, while a touch on the border closes the popups of both
// chests.
TEST_F(StoreChests, TheRarityPopupShowsTheSharesClosesOnASecondTapAndOnTheBorder) {
    StartWithStore();
    UIChessDetail* odds = wooden->chessDetailPopup.Get();
    wooden->detailBtn->Click();
    // The popup takes some frames to show or hide, so its state is read after fifteen of them.
    Frames(15);
    EXPECT_TRUE(odds->isShowing);
    EXPECT_EQ(Text(odds->commonProbTxt), "100%");
    EXPECT_EQ(Text(odds->legendaryProbTxt), "0%");
    wooden->detailBtn->Click();
    Frames(15);
    EXPECT_FALSE(odds->gameObject()->activeSelf());
    // Both popups are opened so that one touch on the border has to close two.
    wooden->detailBtn->Click();
    golden->detailBtn->Click();
    Frames(15);
    store->InteractBorder();
    Frames(15);
    EXPECT_FALSE(odds->gameObject()->activeSelf());
    EXPECT_FALSE(golden->chessDetailPopup->gameObject()->activeSelf());
}

// The order is checked by counting the frames between visible changes. A frame is a sixtieth of a
// second, and a slack of two frames absorbs the rounding of each step.
TEST_F(StoreChests, OpeningPlaysCloseThenOpenThenTheEffectsThenTheCardAndOnlyThenTheCloseButton) {
    StartWithStore(100);
    golden->BuyWithGem();
    ASSERT_TRUE(opening->gameObject()->activeSelf());
    EXPECT_EQ(opening->chessAnim.Get(), opening->goldenChess.Get());
    EXPECT_FALSE(opening->woodenChess->gameObject()->activeSelf());
    EXPECT_EQ(opening->chessAnim->currentAnimation(), "close");
    // The rarity's number is also the index into the effect lists, which is why the effects below
    // are expected at index 1.
    EXPECT_EQ(opening->rarityIndex, static_cast<int32_t>(ItemRarity::UNCOMMON));
    // Gives the highest index that is active, or -1 when none is.
    const auto anyOn = [](const std::vector<eng::Ref<eng::GameObject>>& effects) {
        int on = -1;
        for (size_t i = 0; i < effects.size(); ++i)
            if (effects[i]->activeSelf()) on = static_cast<int>(i);
        return on;
    };
    // Frames until `shown` holds (at most two seconds' worth).
    const auto framesUntil = [this](const std::function<bool()>& shown) {
        int frames = 0;
        // The limit keeps a step that never comes from hanging the test: it returns 120, far
        // outside the ranges expected below.
        while (!shown() && frames < 120) {
            Frame();
            ++frames;
        }
        return frames;
    };
    // The frame opens in 0.35 s; then the lid, 0.75 s before the burst and
    // 0.15 s more before the glow and the card, which lands 0.3 s later.
    const int toLid = framesUntil([&] { return opening->chessAnim->currentAnimation() == "open"; });
    // 0.35 s is 21 frames, plus a frame or two for the steps to hand over.
    EXPECT_NEAR(toLid, 23, 2);
    EXPECT_EQ(anyOn(opening->openEffect), -1);
    const int toBurst = framesUntil([&] { return anyOn(opening->openEffect) != -1; });
    // 0.75 s is 45 frames. The burst and the light come on together, with glow and card still off.
    EXPECT_NEAR(toBurst, 48, 2);
    EXPECT_EQ(anyOn(opening->openEffect), 1);
    EXPECT_EQ(anyOn(opening->lightEffect), 1);
    EXPECT_EQ(anyOn(opening->glowEffect), -1);
    EXPECT_FALSE(opening->reward->gameObject()->activeSelf());
    const int toCard = framesUntil([&] { return opening->reward->gameObject()->activeSelf(); });
    // 0.15 s is 9 frames.
    EXPECT_NEAR(toCard, 10, 2);
    EXPECT_EQ(anyOn(opening->glowEffect), 1);
    EXPECT_EQ(opening->reward->itemNameTxt->text(), "Jitte");
    EXPECT_FALSE(opening->closeBtn->gameObject()->activeSelf()) << "the card is still flying";
    const int toClose = framesUntil([&] { return opening->closeBtn->gameObject()->activeSelf(); });
    // The flight of 0.3 s is 18 frames, and the button may appear only when it is over.
    EXPECT_NEAR(toClose, 20, 2);
    EXPECT_EQ(opening->reward->frameRarity->rectTransform()->anchoredPosition(), glm::vec2(0, 120))
        << "the close button shows once the card has landed";
    // The rarity logo is still fading in when the card lands, so it gets a third of a second more.
    Frames(20);
    EXPECT_NEAR(opening->rarityLogoImg->alpha(), 1, 1e-4f);
    opening->closeBtn->Click();
    Frames(15);
    EXPECT_FALSE(opening->gameObject()->activeSelf());
}

}  // namespace
