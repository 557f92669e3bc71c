/*
 * Seeds saves, settings or a clock, starts a game manager through the shared fixture, runs frames
 * and then compares three views of the result: the values in memory, the HUD text and what
 * FileLoader reads back. Seeding has to come before Start or Restart, because the manager picks up
 * its saved state there. Time moves in frames of 1/64 s, so Frames(64) is one second of play,
 * while AdvanceRealSeconds moves the clock that boosts and day checks read. The last test builds
 * the manager from scene data instead, to cover fields and listeners joined by reference.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/StorageServices.h"
#include "game/data/GameConstant.h"
#include "game/gameplay/GameManagerFixture.h"
#include "game/online/MyAdsController.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/LanguageManager.h"

namespace {

TEST_F(GameManagerTest, AFreshStoreReadsTheStartingWalletOnTheHud) {
    Start();
    // The arguments are gold, gem and coin in that order, as the three HUD texts below confirm.
    EXPECT_EQ(game->gameData, GameData(100, 0, 0));
    EXPECT_EQ(hud->goldTxt->text(), "100");
    EXPECT_EQ(hud->gemTxt->text(), "0");
    EXPECT_EQ(hud->coinTxt->text(), "0");
    EXPECT_EQ(GameManager::Instance.Get(), game);
    EXPECT_TRUE(MyAdsController::Instance()->LoadingDone);
}

// The refusal says which currency is short, in the player's language.
TEST_F(GameManagerTest, APaymentBelowZeroIsRefusedWithTheOneSecondPopupAndNoChange) {
    WriteAsset("Resources/Fonts/NotoSans.json", R"({"type": "Font", "fields": {"family": "Noto Sans"}})");
    const std::string font = R"("countryFont": {"asset": "Resources/Fonts/NotoSans"})";
    WriteAsset("Resources/LanguageData.json",
               R"({"type": "LanguageData", "fields": {"countryLanguages": {"en": {)" + font +
                   R"(, "countryTmps": {"not_enough_gold": "Not enough gold!"}}, "es": {)" + font +
                   R"(, "countryTmps": {"not_enough_gold": "¡Falta oro!", "not_enough_gem": "¡Faltan gemas!",
                       "not_enough_coin": "¡Faltan monedas!"}}}}})");
    // The language choice is saved before the LanguageManager is created, so that it is there to
    // be read. The English entry in the table would give a different gold text, so a match proves
    // that "es" was used.
    const LanguageSaveData spanish{"es", 1, true};
    FileSaver::SaveLanguageData(&spanish);
    eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    // Each payment below asks for more than is held: 50 of 40 gold, 4 of 3 gems, 3 of 2 coins.
    const GameData saved(40, 3, 2);
    FileSaver::SaveGameData(&saved);
    Start();
    struct Case {
        const char* what;
        std::function<bool()> pay;
        int* events;
        const char* shown;
    };
    // The event counters are held by pointer, so each case reads its counter after the payment has
    // run and not when the table is built.
    const Case cases[] = {
        {"gold", [&] { return game->AddGold(-50, true, true); }, &goldEvents, "¡Falta oro!"},
        {"gem", [&] { return game->AddGem(-4, true); }, &gemEvents, "¡Faltan gemas!"},
        {"coin", [&] { return game->AddCoin(-3, false); }, &coinEvents, "¡Faltan monedas!"},
    };
    for (const Case& c : cases) {
        // Hidden again for each case, so a popup left over from the case before cannot satisfy the
        // check.
        notice->gameObject()->SetActive(false);
        EXPECT_FALSE(c.pay()) << c.what;
        EXPECT_EQ(*c.events, 0) << c.what;
        EXPECT_TRUE(notice->gameObject()->activeSelf()) << c.what;
        EXPECT_EQ(notice->messageTxt->text(), std::string("<color=#e3f207>") + c.shown + "</color>")
            << c.what;
        // 63 frames are 0.98 s, just inside the popup's one second; the two that follow make 65
        // frames, or 1.02 s, just past it.
        Frames(63);
        EXPECT_TRUE(notice->gameObject()->activeSelf()) << c.what;
        Frames(2);
        EXPECT_FALSE(notice->gameObject()->activeSelf()) << c.what;
    }
    EXPECT_EQ(game->gameData, GameData(40, 3, 2));
    // The refused payments must leave the save as untouched as the memory.
    EXPECT_EQ(FileLoader::LoadGameData(), GameData(40, 3, 2));

    // Paying the exact balance is allowed: 40 - 40 = 0 is not below zero.
    EXPECT_TRUE(game->AddGold(-40, true, true));
    EXPECT_EQ(game->gameData.goldAmount, 0);
    EXPECT_EQ(goldEvents, 1);
    // A change of 0 still succeeds and still raises the event, so listeners cannot take the event
    // as proof of a new amount.
    EXPECT_TRUE(game->AddGold(0, false, true));
    EXPECT_EQ(goldEvents, 2);
    EXPECT_EQ(FileLoader::LoadGameData().goldAmount, 0);
}

TEST_F(GameManagerTest, GainsSaturateAtTheThirtyTwoBitRangeInsteadOfWrapping) {
    // Gold and gems would reach 3,000,000,000, past the limit of 2,147,483,647. Coins start on the
    // limit, so adding 1 is already too much.
    const GameData saved(1'000'000'000, 1'000'000'000, std::numeric_limits<int32_t>::max());
    FileSaver::SaveGameData(&saved);
    Start();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_TRUE(game->AddGold(2'000'000'000, false, true));
    EXPECT_TRUE(game->AddGem(2'000'000'000, false));
    EXPECT_TRUE(game->AddCoin(1, true));
    EXPECT_EQ(game->gameData, GameData(kMax, kMax, kMax));
    EXPECT_EQ(FileLoader::LoadGameData(), GameData(kMax, kMax, kMax));
    // A payment larger than any balance is refused, never wrapped.
    EXPECT_FALSE(game->AddGold(std::numeric_limits<int32_t>::min(), false, true));
    // The refusal above left the balance at kMax, so paying exactly kMax lands on 0.
    EXPECT_TRUE(game->AddGold(-kMax, false, true));
    EXPECT_EQ(game->gameData.goldAmount, 0);
}

TEST_F(GameManagerTest, TheHudCountsAndFliesWithTheChange) {
    Start();
    game->AddGold(64, true, true);
    // No frame has run since the call, so the text still shows the old amount even though the
    // wallet has changed.
    EXPECT_EQ(hud->goldTxt->text(), "100");
    Frames(64);  // min(1, 0.015 * 64) = 0.96 s
    EXPECT_EQ(hud->goldTxt->text(), "164");
    // A coin grant without the counter effect sends coins flying from the HUD's coin point, all at once.
    game->AddCoin(3, false);
    // One flying object per coin granted. They leave the parent again once the flight is over,
    // which the later count of 0 checks.
    EXPECT_EQ(flyParent->transform()->childCount(), 3);
    Frames(64);
    EXPECT_EQ(hud->coinTxt->text(), "3");
    EXPECT_EQ(flyParent->transform()->childCount(), 0);
}

TEST_F(GameManagerTest, UnsavedKillGoldIsSavedWhenTheGamePauses) {
    Start();
    // The last argument is the save flag. With false the gain stays in memory and the file keeps
    // its 100.
    EXPECT_TRUE(game->AddGold(25, false, false));
    EXPECT_EQ(FileLoader::LoadGameData().goldAmount, 100);
    // Pausing writes the pending amount, 100 + 25 = 125, so gold earned without a save survives
    // the app going to the background.
    rt->SendApplicationPause(true);
    EXPECT_EQ(FileLoader::LoadGameData().goldAmount, 125);
}

TEST_F(GameManagerTest, BoostsAddUpWhileRunningAndRestartFromNowOnceOver) {
    // The multiple is a whole number: 2.9 acts as 2, with the fraction dropped and not rounded up
    // to 3.
    WriteSettings(R"("multiplier_bonus_gold": 2.9, "multiplier_bonus_exp": 3)");
    Start();
    EXPECT_EQ(game->goldMultiple(), 1);
    // The second grant extends the running one: 12:00 + 20 min = 12:20, then 12:40.
    game->AddX2GoldTime(20);
    game->AddX2GoldTime(20);
    EXPECT_EQ(game->x2GoldEndTime, eng::DateTime(2026, 3, 5, 12, 40, 0));
    EXPECT_EQ(game->goldMultiple(), 2);
    EXPECT_EQ(game->expMultiple(), 1);
    game->AddX2ExpTime(5);
    EXPECT_EQ(game->expMultiple(), 3);

    // The end time has to come back from the save, since the manager that was given the boost is
    // gone.
    Restart();
    EXPECT_EQ(game->x2GoldEndTime, eng::DateTime(2026, 3, 5, 12, 40, 0));
    EXPECT_EQ(game->goldMultiple(), 2);

    AdvanceRealSeconds(60 * 60);  // 13:00
    EXPECT_EQ(game->goldMultiple(), 1);
    EXPECT_EQ(game->expMultiple(), 1);
    // The old end, 12:40, has passed, so the new period counts from 13:00. Adding to the old end
    // would give 13:00, a boost over as soon as it was granted.
    game->AddX2GoldTime(20);
    EXPECT_EQ(game->x2GoldEndTime, eng::DateTime(2026, 3, 5, 13, 20, 0));
    EXPECT_EQ(FileLoader::LoadX2GoldEndTime(), "2026-03-05 13:20:00");
}

// Without a fetched network time the device clock is the base: nothing
// decided then may land in year 1.
TEST_F(GameManagerTest, PeriodsAndTheDayCheckUseTheDeviceClockBeforeAFetch) {
    // A default DateTime stands for a network time that has not been fetched.
    WorldTimeAPI::_currentDateTime = eng::DateTime();
    device->Set(eng::DateTime(2026, 7, 1, 10, 0, 0));
    Start();
    // With no saved end the period ends now, and an end equal to now counts as over.
    EXPECT_EQ(game->removeAdsEndTime, eng::DateTime(2026, 7, 1, 10, 0, 0));
    EXPECT_FALSE(game->HasRemoveAds());
    game->AddRemoveAdsTimeTime(60);
    game->AddX2ExpTime(30);
    EXPECT_EQ(FileLoader::LoadRemoveAdsEndTime(), "2026-07-01 11:00:00");
    EXPECT_EQ(FileLoader::LoadX2ExpEndTime(), "2026-07-01 10:30:00");
    EXPECT_TRUE(game->HasRemoveAds());
    EXPECT_EQ(game->firstTimeInDayLogin, eng::DateTime(2026, 7, 1, 10, 0, 0));
    EXPECT_EQ(FileLoader::LoadFirstTimeInDayLogin(), eng::DateTime(2026, 7, 1, 10, 0, 0));
}

TEST_F(GameManagerTest, AnUnreadableSavedEndCountsAsEnded) {
    // The end falls back to the current time, so the boost is over instead of endless, and a
    // warning is logged.
    FileSaver::SaveX2GoldEndTime("not a date");
    Start();
    EXPECT_EQ(game->x2GoldEndTime, kNoon);
    EXPECT_EQ(game->goldMultiple(), 1);
    EXPECT_FALSE(log.Lines(eng::LogLevel::Warning).empty());
}

TEST_F(GameManagerTest, FirstLaunchResetsTheFourDailyCountersAtOnceAndFiresFirstPlayOnce) {
    const char* daily[] = {"GOLD", "GEM", "WOODEN_SPINNER", "GOLDEN_SPINNER"};
    for (const char* name : daily) FileSaver::SaveClaimedTimeInDay(name, 5);
    // These two keys resemble the spinner names but are not in the reset list. They keep their 5,
    // which shows that the reset goes by exact key.
    FileSaver::SaveClaimedTimeInDay("WOODEN", 5);
    FileSaver::SaveClaimedTimeInDay("GOLDEN", 5);
    Start();
    for (const char* name : daily) EXPECT_EQ(FileLoader::LoadClaimedTimeInDay(name), 0) << name;
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("WOODEN"), 5);
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("GOLDEN"), 5);
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(firstPlays, 0);
    // 190 frames fall just short of three seconds and the next two complete them, so the event
    // comes from the delay and not from the launch itself.
    Frames(64 * 3 - 2);
    EXPECT_EQ(firstPlays, 0);
    Frames(2);
    EXPECT_EQ(firstPlays, 1);
    Frames(64 * 10);
    EXPECT_EQ(firstPlays, 1);
    EXPECT_EQ(newDays, 1);

    Restart();
    Frames(64 * 5);
    EXPECT_EQ(firstPlays, 0);
    EXPECT_EQ(newDays, 0);
}

TEST_F(GameManagerTest, OnlyTheDayOfTheMonthMakesANewDay) {
    struct Case {
        eng::DateTime last, now;
        bool newDay;
    };
    // The last case is a whole month later but again on the 5th, so it does not count as a new day
    // and the saved login stays as it was.
    const Case cases[] = {
        {eng::DateTime(2026, 3, 5, 23, 0, 0), eng::DateTime(2026, 3, 6, 0, 1, 0), true},
        {eng::DateTime(2026, 3, 5, 8, 0, 0), eng::DateTime(2026, 3, 5, 22, 0, 0), false},
        {eng::DateTime(2026, 3, 5, 8, 0, 0), eng::DateTime(2026, 4, 5, 9, 0, 0), false},
    };
    for (const Case& c : cases) {
        FileSaver::SaveFirstTimeLoginInDay(c.last);
        SetNetworkTime(c.now);
        Restart();
        EXPECT_EQ(newDays, c.newDay ? 1 : 0) << c.now.ToString();
        EXPECT_EQ(FileLoader::LoadFirstTimeInDayLogin(), c.newDay ? c.now : c.last) << c.now.ToString();
    }
    // The day changes while playing: the next 3-second check sees it.
    SetNetworkTime(eng::DateTime(2026, 4, 5, 23, 59, 59));
    Restart();
    newDays = 0;
    // Two seconds after 23:59:59 it is the 6th. The extra frame below makes sure a full
    // three-second check interval has gone by.
    AdvanceRealSeconds(2);
    Frames(64 * 3 + 1);
    EXPECT_EQ(newDays, 1);
}

TEST_F(GameManagerTest, PlayedTimeGrowsWithFrameTimeAndIsSavedAfterThirtySecondsThenEveryMinute) {
    eng::StorageServices::Prefs().SetInt(GameConstant::PLAYED_TIME_KEY, 100);
    Start();
    // Start has already run one frame, which adds 1/64 s to the 100 s read from the prefs.
    EXPECT_EQ(game->totalPlayedTime, 100.0f + 1.0f / 64);
    Frames(64 * 30);
    EXPECT_EQ(FileLoader::LoadPlayedTime(), 130);
    // 59 s after the first save nothing new is written; one more second completes the minute and
    // writes 130 + 60 = 190.
    Frames(64 * 59);
    EXPECT_EQ(FileLoader::LoadPlayedTime(), 130);
    Frames(64);
    EXPECT_EQ(FileLoader::LoadPlayedTime(), 190);
}

TEST_F(GameManagerTest, TheFrameRateFollowsTheDisplayAndANullRateCountsAsSixty) {
    struct Case {
        eng::RefreshRate rate;
        int fps;
    };
    // 60000/1001 is 59.94 and is cut to 59. A zero on either side of the fraction gives the
    // fallback of 60, so there is no division by zero.
    const Case cases[] = {{{90, 1}, 90}, {{60000, 1001}, 59}, {{0, 1}, 60}, {{120, 0}, 60}};
    for (const Case& c : cases) {
        info->refreshRate = c.rate;
        Restart();
        EXPECT_EQ(eng::Application::targetFrameRate(), c.fps)
            << c.rate.numerator << "/" << c.rate.denominator;
    }
}

TEST_F(GameManagerTest, TheLevelTableScalesPlayerRequirementsButNotMastery) {
    WriteSettings(R"("multiplier_exp_required": 1.5)");
    Start();
    ASSERT_EQ(game->levelInfors.size(), 3u);
    EXPECT_EQ(game->GetExpByLevel(2), 151);
    EXPECT_EQ(game->GetExpByLevel(1), 150);
    // Mastery values come back as the table has them; the multiplier of 1.5 reaches only the
    // player values.
    EXPECT_EQ(game->GetMasteryExpByLevel(2), 60);
    // Outside the table the nearest row answers.
    EXPECT_EQ(game->GetExpByLevel(9), 450);
    EXPECT_EQ(game->GetMasteryExpByLevel(0), 50);
    // The test table is short of the caps; that fault is logged.
    EXPECT_FALSE(log.Lines(eng::LogLevel::Error).empty());
}

}  // namespace

namespace {

// The manager as a scene writes it: panels, banner regions and listeners joined by data.
TEST_F(GameManagerTest, ASceneSetsItsPanelsRegionsAndListenersByData) {
    // References go by id and may name an object or a component: 10 is the Shop object, 12 the
    // Container component on Region, and 13 the manager itself, which is thus its own listener.
    WriteAsset("scenes/Gameplay.json", R"({"objects": [
        {"name": "Shop", "id": 10},
        {"name": "Region", "id": 11, "components": [{"type": "RectTransform"}, {"type": "Container", "id": 12}]},
        {"name": "GameManager", "components": [{"type": "GameManager", "id": 13, "fields": {
            "shopPanel": {"ref": 10},
            "containers": [{"ref": 12}],
            "levelInfoJson": "Resources/LevelInfo.json",
            "onGoldChange": [{"target": {"ref": 13}, "op": "HideAllPopup"}]}}]}]})");
    // The fixture's objects go before the scene is loaded, so that Instance below can be the
    // manager from the data.
    eng::DestroyImmediate(root);
    eng::SceneManager::LoadScene("Gameplay");
    Frame();
    GameManager* loaded = GameManager::Instance.Get();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->containers.size(), 1u);
    ASSERT_TRUE(loaded->containers[0]);
    ASSERT_TRUE(loaded->shopPanel);
    EXPECT_EQ(loaded->levelInfors.size(), 3u);
    EXPECT_TRUE(loaded->shopPanel->activeSelf());
    // The gain raises onGoldChange, whose listener calls HideAllPopup by its name, and that closes
    // the shop panel.
    loaded->AddGold(1, false, true);
    EXPECT_FALSE(loaded->shopPanel->activeSelf());
}

}  // namespace
