/*
 * Values are saved through FileSaver and read back through FileLoader over a real temporary
 * folder, which pins down the defaults, the key names, the file each value lands in and what
 * happens to unusable numbers. The fixture puts hand-driven clocks into the shared engine services
 * before it builds a runtime, so that computed dates can be compared exactly. Most round trips
 * save, call Restart to drop the stores held in memory, and only then load, so the answer has to
 * come from disk. Where the facade is not used, the tests talk to the save store or the
 * preferences directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Services.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/data/InventorySlotSaveForm.h"
#include "game/data/UserQuestData.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/persistence/SaveKeys.h"
#include "game/services/WorldTimeAPI.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

const eng::DateTime kBase(2026, 3, 14, 9, 26, 53);

// A fresh data folder, the network clock's base at kBase and the real clock
// moved by hand, so "now" is exact.
class SaveFacade : public EngineTest {
public:
    // The order matters: the base set-up runs first, then its runtime is dropped so that the
    // replacement is built with the test's clocks already installed. The data folder is emptied
    // and the clock base set last, before a test body touches either.
    void SetUp() override {
        EngineTest::SetUp();
        rt.reset();
        clock = std::make_shared<eng::ManualClock>();
        eng::Services::SetClock(clock);
        eng::Services::SetDeviceClock(device);
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
        UseFreshDataFolder(DataDir());
        WorldTimeAPI::_currentDateTime = kBase;
    }
    // The clocks and the time base are shared by the whole process, so they are put back here or
    // the next test would start from this one's time. The runtime goes first, while the clocks it
    // was built with are still installed.
    void TearDown() override {
        rt.reset();
        eng::Services::SetClock(nullptr);
        eng::Services::SetDeviceClock(nullptr);
        WorldTimeAPI::_currentDateTime = eng::DateTime();
        EngineTest::TearDown();
    }
    static std::filesystem::path DataDir() { return TempDir() / "data"; }
    // What a new process sees: a fresh runtime, store and preferences over the same folder.
    void Restart() {
        // Clearing both services drops the store objects and whatever they hold in memory, so a
        // later load has to read the folder again. The clocks and the time base are left alone, so
        // time does not jump across a restart. References taken from StorageServices before this
        // call must not be used after it.
        rt.reset();
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
    }

    // Shared with the engine services, so advancing it here moves the time the loaders see.
    std::shared_ptr<eng::ManualClock> clock;
    // Set to a date far from kBase on purpose: a default taken from the device clock cannot be
    // mistaken for one taken from the network clock.
    std::shared_ptr<eng::FixedDeviceClock> device =
        std::make_shared<eng::FixedDeviceClock>(eng::DateTime(2026, 1, 2, 3, 4, 5));
};

// The loaders must answer on an empty folder without failing, and reading a default must not store
// it. The numbers are part of the contract: a new wallet holds 100, 0, 0 and a level starts at 1,
// not 0.
TEST_F(SaveFacade, FreshStoreGivesEveryDefault) {
    EXPECT_EQ(FileLoader::LoadGameData(), GameData(100, 0, 0));
    EXPECT_EQ(FileLoader::LoadSceneData(), SceneData());
    EXPECT_EQ(FileLoader::LoadSceneData().targetScene, "");
    EXPECT_EQ(FileLoader::LoadSceneData().loadingTime, 5.0f);
    EXPECT_EQ(FileLoader::LoadPlayerData(), PlayerData());
    for (StatCategory c : eng::EnumValues<StatCategory>()) EXPECT_EQ(FileLoader::LoadLevelData(c), 1);
    EXPECT_EQ(FileLoader::LoadExperience(), 0);
    EXPECT_EQ(FileLoader::LoadRefundWatchVideoProgress(), 0);
    EXPECT_EQ(FileLoader::LoadWeaponInUsing(), ItemType::FIGHTING);
    EXPECT_EQ(FileLoader::LoadEquipingSkin(), "default");
    EXPECT_TRUE(FileLoader::LoadSoundSetting());
    EXPECT_TRUE(FileLoader::LoadMusicSetting());
    EXPECT_TRUE(FileLoader::IsFirstTimePlayThisGame());
    EXPECT_FALSE(FileLoader::LoadDailyRewardClaimStatus(3));
    EXPECT_EQ(FileLoader::LoadOnlineRewardMileStone(), 0);
    EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("WOODEN"), 0);
    EXPECT_EQ(FileLoader::LoadNumOfClaimedChess(ChessType::GOLDEN), 0);
    EXPECT_EQ(FileLoader::LoadNumOfSpinWheel(SpinnerType::WOODEN_SPINNER), 0);
    EXPECT_EQ(FileLoader::LoadPlayedTime(), 0);
    EXPECT_EQ(FileLoader::LoadSkinUnlockProgress("ninja"), 0);
    EXPECT_FALSE(FileLoader::LoadSkinUnlock("ninja"));
    EXPECT_EQ(FileLoader::LoadLanguageData(), LanguageSaveData());
    EXPECT_FALSE(FileLoader::LoadIARData().isRating);
    // Quest state is read straight from the store, with the key, the fallback and the file passed
    // by hand. Comparing with -1 and 0 also fixes what a default-built UserQuestData contains.
    EXPECT_EQ(eng::StorageServices::Saves().Load(SaveKeys::QUEST_KEY, UserQuestData(), SaveKeys::QUEST_FILE),
              (UserQuestData{-1, 0}));

    LogFirebaseData log = FileLoader::LoadLogFirebaseData();
    EXPECT_TRUE(log.checkpointData.empty());
    // This default follows the device clock, unlike the date defaults in the next test, which
    // follow the network clock.
    EXPECT_EQ(log.loginAppFirstTime, device->LocalNow());

    TutorialData tut = FileLoader::LoadTutorialData();
    EXPECT_FALSE(tut.tutDone);
    EXPECT_FALSE(tut.fixedTutDone);
    EXPECT_EQ(tut.currentStep, TutorialStep::Controller);
    // The step table is filled in even when nothing was saved, so code can look up a step without
    // first adding it.
    EXPECT_EQ(tut.steps.size(), 10u);
    for (const auto& [step, state] : tut.steps) EXPECT_EQ(state, TutorialStepState::Active);
    // Nothing is written until the first change.
    EXPECT_TRUE(std::filesystem::is_empty(DataDir()));
}

// Some defaults are date text and some are DateTime values. The text ones are compared in whole
// seconds, while the DateTime ones must keep the half second that the clock was advanced by.
TEST_F(SaveFacade, ComputedDefaultsFollowTheNetworkClock) {
    clock->Advance(90.5);  // half a second is dropped by the date text
    const eng::DateTime now = kBase.AddSeconds(90.5);
    // 09:26:53 plus 90.5 seconds is 09:28:23.5, and the text form cuts that to 09:28:23.
    EXPECT_EQ(FileLoader::LoadX2GoldEndTime(), "2026-03-14 09:28:23");
    EXPECT_EQ(FileLoader::LoadX2ExpEndTime(), now.ToString());
    EXPECT_EQ(FileLoader::LoadRemoveAdsEndTime(), now.ToString());
    EXPECT_EQ(FileLoader::LoadNextClaimFreeCurrencyTime(Currency::GEM), now.ToString());
    // The start-of-play default lies one minute before now: 09:28:23.5 less 60 seconds, written as
    // 09:27:23.
    EXPECT_EQ(FileLoader::LoadStartPlayThisGameTime(), "2026-03-14 09:27:23");
    EXPECT_EQ(FileLoader::LoadFirstTimeInDayLogin(), now.AddDays(-1));
    // The second argument is a wait in minutes, added to now only because no time has been saved
    // for this chest type. A saved time is returned as it is, as the round trips below show.
    EXPECT_EQ(FileLoader::LoadNextClaimChessTime(ChessType::WOODEN, 30), now.AddMinutes(30));
    EXPECT_EQ(FileLoader::LoadNextLuckySpinTime(SpinnerType::GOLDEN_SPINNER, 5), now.AddMinutes(5));
    // While the key stays absent, every call computes a new default.
    clock->Advance(60);
    // The variable now still holds the earlier moment, so 60 seconds on the clock plus the 30
    // minute wait comes to 31 minutes after it.
    EXPECT_EQ(FileLoader::LoadNextClaimChessTime(ChessType::WOODEN, 30), now.AddMinutes(31));
}

// One row of the round-trip table. The save step runs before the restart and the check step after
// it, so the two must share nothing but constants and locals of the test that outlive the loop.
struct RoundTrip {
    const char* name;
    std::function<void()> save;
    std::function<void()> check;
    const char* file;  // where the value must land
};

// Each row saves a value that differs from its default, since otherwise a lost value would come
// back as the default and still pass. A new saved datum needs a row here, with the file it belongs
// in.
TEST_F(SaveFacade, EverySavedDatumComesBackAfterARestart) {
    const eng::DateTime when(2027, 12, 31, 23, 59, 58);
    const eng::DateTime exact = when.AddTicks(1234567);  // date-times keep their fraction
    TutorialData tut;
    // Only some fields are moved off their defaults, and the whole record is compared afterwards,
    // so the untouched steps have to survive as well.
    tut.tutDone = true;
    tut.currentStep = TutorialStep::SwapSkill;
    tut.steps[TutorialStep::Attack] = TutorialStepState::Complete;
    LogFirebaseData fb;
    fb.checkpointData = {1, 4, 9};
    fb.loginAppFirstTime = exact;
    // The item is given the address of this local, so it is declared before the slots and is
    // destroyed after them.
    ItemData katana;
    katana.itemName = "Katana";
    // The amount of 6,000,000,000 does not fit in 32 bits, so a narrowing anywhere between the
    // slot and the file would show up. The experience row does the same with 5,000,000,000.
    std::vector<std::shared_ptr<InventorySlot>> slots{
        std::make_shared<InventorySlot>(std::make_shared<Item>(&katana, 4, 6'000'000'000LL), 1)};
    slots[0]->equiping = true;
    // The table keeps bare pointers from c_str(), so these two strings must stay alive and
    // unchanged until the loop has finished.
    const std::string save = eng::SaveStore::kDefaultFile;
    const std::string prefs = eng::Preferences::kFileName;

    const RoundTrip cases[] = {
        {"wallet",
         [] {
             // The record is a local of the lambda, gone by the time the check runs, so the loaded
             // value cannot come from the caller's object.
             GameData d(7, 8, 9);
             FileSaver::SaveGameData(&d);
         },
         [] { EXPECT_EQ(FileLoader::LoadGameData(), GameData(7, 8, 9)); }, save.c_str()},
        {"scene",
         [] {
             SceneData d{"Island4", 2.5f};
             FileSaver::SaveSceneData(&d);
         },
         [] {
             EXPECT_EQ(FileLoader::LoadSceneData(), (SceneData{"Island4", 2.5f}));
         },
         save.c_str()},
        {"player",
         [] {
             // Five different numbers, so two fields swapped on the way to disk or back would not
             // compare equal.
             PlayerData d{3, 4, 5, 6, 7};
             FileSaver::SavePlayerData(&d);
         },
         [] {
             EXPECT_EQ(FileLoader::LoadPlayerData(), (PlayerData{3, 4, 5, 6, 7}));
         },
         save.c_str()},
        {"tutorial", [&] { FileSaver::SaveTutorialData(&tut); },
         [&] { EXPECT_EQ(FileLoader::LoadTutorialData(), tut); }, save.c_str()},
        {"language",
         [] {
             LanguageSaveData d{"vi", 3, true};
             FileSaver::SaveLanguageData(&d);
         },
         [] {
             EXPECT_EQ(FileLoader::LoadLanguageData(), (LanguageSaveData{"vi", 3, true}));
         },
         save.c_str()},
        {"rating",
         [] {
             IARData d{true};
             FileSaver::SaveIARData(&d);
         },
         [] { EXPECT_TRUE(FileLoader::LoadIARData().isRating); }, save.c_str()},
        {"event log", [&] { FileSaver::SaveLogFirebaseData(&fb); },
         [&] { EXPECT_EQ(FileLoader::LoadLogFirebaseData(), fb); }, save.c_str()},
        {"inventory", [&] { FileSaver::SaveInventoryData(&slots); },
         [] {
             // The inventory is read back as its saved form rather than as live slots. The slot
             // built above becomes the item name, then 4, the large amount, the equipped flag and
             // finally the 1 given to the slot.
             EXPECT_EQ(
                 eng::StorageServices::Saves().Load("InventoryData", std::vector<InventorySlotSaveForm>{}),
                 (std::vector<InventorySlotSaveForm>{{"Katana", 4, 6'000'000'000LL, true, 1}}));
         },
         save.c_str()},
        {"sound", [] { FileSaver::SaveSoundSetting(false); },
         [] { EXPECT_FALSE(FileLoader::LoadSoundSetting()); }, save.c_str()},
        {"music", [] { FileSaver::SaveMusicSetting(false); },
         [] { EXPECT_FALSE(FileLoader::LoadMusicSetting()); }, save.c_str()},
        {"experience", [] { FileSaver::SaveExperience(5'000'000'000LL); },
         [] { EXPECT_EQ(FileLoader::LoadExperience(), 5'000'000'000LL); }, save.c_str()},
        {"level", [] { FileSaver::SaveLevelData(StatCategory::KELVO_FRUIT, 12); },
         [] {
             EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::KELVO_FRUIT), 12);
             // Saving one category must leave the others at their default of 1, which shows that
             // each has its own key.
             EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::SWORD), 1);
         },
         save.c_str()},
        {"weapon", [] { FileSaver::SaveWeaponUsing(ItemType::FRUIT); },
         [] { EXPECT_EQ(FileLoader::LoadWeaponInUsing(), ItemType::FRUIT); }, save.c_str()},
        {"refund", [] { FileSaver::SaveRefundWatchVideoProgress(4); },
         [] { EXPECT_EQ(FileLoader::LoadRefundWatchVideoProgress(), 4); }, save.c_str()},
        {"x2 gold", [] { FileSaver::SaveX2GoldEndTime("2027-01-01 10:00:00"); },
         [] { EXPECT_EQ(FileLoader::LoadX2GoldEndTime(), "2027-01-01 10:00:00"); }, "bonus_reward_gold.json"},
        {"x2 exp", [] { FileSaver::SaveX2ExpEndTime("2027-01-02 10:00:00"); },
         [] { EXPECT_EQ(FileLoader::LoadX2ExpEndTime(), "2027-01-02 10:00:00"); }, "bonus_reward_exp.json"},
        {"ad free", [] { FileSaver::SaveRemoveAdsEndTime("2027-01-03 10:00:00"); },
         [] { EXPECT_EQ(FileLoader::LoadRemoveAdsEndTime(), "2027-01-03 10:00:00"); },
         "bonus_reward_remove_ads.json"},
        {"start play", [] { FileSaver::SaveStartPlayThisGameTime("2026-02-02 02:02:02"); },
         [] { EXPECT_EQ(FileLoader::LoadStartPlayThisGameTime(), "2026-02-02 02:02:02"); },
         "start_play.json"},
        {"daily claim", [] { FileSaver::SaveClaimStatus(3); },
         [] {
             EXPECT_TRUE(FileLoader::LoadDailyRewardClaimStatus(3));
             // Claims are kept per day, so claiming day 3 leaves day 4 open.
             EXPECT_FALSE(FileLoader::LoadDailyRewardClaimStatus(4));
         },
         save.c_str()},
        {"online", [] { FileSaver::SaveOnlineRewardMilestone(6); },
         [] { EXPECT_EQ(FileLoader::LoadOnlineRewardMileStone(), 6); }, save.c_str()},
        {"chest time", [&] { FileSaver::SaveNextClaimChessTime(ChessType::GOLDEN, exact); },
         [&] { EXPECT_EQ(FileLoader::LoadNextClaimChessTime(ChessType::GOLDEN, 30), exact); }, save.c_str()},
        {"spin time", [&] { FileSaver::SaveNextSpinWheel(SpinnerType::WOODEN_SPINNER, exact); },
         [&] { EXPECT_EQ(FileLoader::LoadNextLuckySpinTime(SpinnerType::WOODEN_SPINNER, 30), exact); },
         save.c_str()},
        {"free gold", [] { FileSaver::SaveNextClaimFreeCurrencyTime(Currency::GOLD, "2027-05-05 05:05:05"); },
         [] { EXPECT_EQ(FileLoader::LoadNextClaimFreeCurrencyTime(Currency::GOLD), "2027-05-05 05:05:05"); },
         "next_claim_free_GOLD_time.json"},
        {"free gem", [] { FileSaver::SaveNextClaimFreeCurrencyTime(Currency::GEM, "2027-06-06 06:06:06"); },
         [] { EXPECT_EQ(FileLoader::LoadNextClaimFreeCurrencyTime(Currency::GEM), "2027-06-06 06:06:06"); },
         "next_claim_free_GEM_time.json"},
        {"claimed today", [] { FileSaver::SaveClaimedTimeInDay("GOLDEN_SPINNER", 2); },
         [] { EXPECT_EQ(FileLoader::LoadClaimedTimeInDay("GOLDEN_SPINNER"), 2); }, save.c_str()},
        {"first login", [&] { FileSaver::SaveFirstTimeLoginInDay(exact); },
         [&] { EXPECT_EQ(FileLoader::LoadFirstTimeInDayLogin(), exact); }, save.c_str()},
        {"chests opened", [] { FileSaver::SaveNumOfClaimedChess(ChessType::WOODEN, 11); },
         [] { EXPECT_EQ(FileLoader::LoadNumOfClaimedChess(ChessType::WOODEN), 11); }, save.c_str()},
        {"spins", [] { FileSaver::SaveNumOfSpinWheel(SpinnerType::GOLDEN_SPINNER, 13); },
         [] { EXPECT_EQ(FileLoader::LoadNumOfSpinWheel(SpinnerType::GOLDEN_SPINNER), 13); }, save.c_str()},
        {"first play", [] { FileSaver::SaveIsFirstTimePlayThisGame(); },
         [] { EXPECT_FALSE(FileLoader::IsFirstTimePlayThisGame()); }, save.c_str()},
        {"played time", [] { FileSaver::SavePlayTime(3725); },
         [] { EXPECT_EQ(FileLoader::LoadPlayedTime(), 3725); }, prefs.c_str()},
        {"worn skin", [] { FileSaver::SaveEquipingSkin("samurai"); },
         [] { EXPECT_EQ(FileLoader::LoadEquipingSkin(), "samurai"); }, "skinData.json"},
        {"skin progress", [] { FileSaver::SaveSkinUnlockProgress("samurai", 2); },
         [] { EXPECT_EQ(FileLoader::LoadSkinUnlockProgress("samurai"), 2); }, save.c_str()},
        {"skin unlock", [] { FileSaver::SaveSkinUnlock("samurai"); },
         [] { EXPECT_TRUE(FileLoader::LoadSkinUnlock("samurai")); }, prefs.c_str()},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each row, because the file count below is only meaningful if
        // nothing remains from the row before.
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        c.save();
        // Without the restart, the check could be answered from memory and would pass even if
        // nothing had reached the disk.
        Restart();
        c.check();
        // Together with the count of one below, this proves that the value went to the named file
        // and nowhere else, and that neither restarting nor loading created a file.
        EXPECT_TRUE(std::filesystem::exists(DataDir() / c.file));
        // Own-file and preference keys stay out of the save file, and the reverse.
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(DataDir())) ++files;
        EXPECT_EQ(files, 1u);
    }
}

// Keys carry the enumerator's name, in the middle or at the end, so reordering an enumeration does
// not disturb existing saves. Renaming an enumerator does: the key changes and values saved under
// the former name are no longer found.
TEST_F(SaveFacade, KeysBuiltFromEnumerationsUseNames) {
    FileSaver::SaveLevelData(StatCategory::KELVO_FRUIT, 9);
    FileSaver::SaveNumOfClaimedChess(ChessType::GOLDEN, 1);
    FileSaver::SaveNumOfSpinWheel(SpinnerType::WOODEN_SPINNER, 1);
    // Only the key matters for the two times, so any date would do.
    FileSaver::SaveNextClaimChessTime(ChessType::WOODEN, kBase);
    FileSaver::SaveNextSpinWheel(SpinnerType::GOLDEN_SPINNER, kBase);
    FileSaver::SaveClaimStatus(3);
    eng::SaveStore& store = eng::StorageServices::Saves();
    for (const char* key :
         {"level_data_KELVO_FRUIT", "num_of_claimed_GOLDEN_chess", "num_of_spin_WOODEN_SPINNER_spinner",
          "next_claim_chess_time_WOODEN", "next_lucky_spin_time_GOLDEN_SPINNER", "Reward_Day_3"})
        EXPECT_TRUE(store.Exists(key)) << key;
    // A key ending in a number would mean that the enumerator's value had been used instead of its
    // name.
    EXPECT_FALSE(store.Exists("level_data_4"));
}

// The saver keeps the first value and ignores later ones, so calling it at each launch cannot move
// the recorded start. No restart is needed, as both calls and the load use the same store.
TEST_F(SaveFacade, StartPlayTimeIsWrittenOnlyOnce) {
    FileSaver::SaveStartPlayThisGameTime("2026-01-01 00:00:00");
    FileSaver::SaveStartPlayThisGameTime("2026-05-05 00:00:00");
    EXPECT_EQ(FileLoader::LoadStartPlayThisGameTime(), "2026-01-01 00:00:00");
}

// The stored integer is compared with exactly 1 and not tested for being nonzero, so 2 and -1
// leave the skin locked just as 0 does.
TEST_F(SaveFacade, OnlyThePreferenceValueOneUnlocksASkin) {
    struct Case {
        int stored;
        bool unlocked;
    };
    for (Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
        // Written past FileSaver, as the facade's SaveSkinUnlock takes no number. Each pass
        // overwrites the same key, and the load must see the new value at once.
        eng::StorageServices::Prefs().SetInt("Skin_Unlock_ninja", c.stored);
        EXPECT_EQ(FileLoader::LoadSkinUnlock("ninja"), c.unlocked) << c.stored;
    }
}

// A null record is a quiet no-op: the saver neither crashes nor creates a file, so an earlier save
// would not be replaced by an empty one.
TEST_F(SaveFacade, MissingRecordWritesNothing) {
    FileSaver::SaveGameData(nullptr);
    FileSaver::SaveSceneData(nullptr);
    FileSaver::SaveTutorialData(nullptr);
    FileSaver::SaveLanguageData(nullptr);
    FileSaver::SaveIARData(nullptr);
    FileSaver::SaveLogFirebaseData(nullptr);
    FileSaver::SavePlayerData(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(DataDir()));
}

TEST_F(SaveFacade, DateTextLosesOnlyTheFractionOfASecond) {
    // One tick short of the next second. Rounding would give 07:08:10, so the expected 07:08:09
    // shows that the fraction is cut off.
    const eng::DateTime t = eng::DateTime(2026, 11, 5, 7, 8, 9).AddTicks(9'999'999);
    FileSaver::SaveX2GoldEndTime(t.ToString());
    Restart();
    EXPECT_EQ(eng::DateTime::Parse(FileLoader::LoadX2GoldEndTime()), eng::DateTime(2026, 11, 5, 7, 8, 9));
}

TEST_F(SaveFacade, QuestStateLivesAloneInItsOwnFile) {
    // This reference is good only until Restart replaces the store, which is why the later load
    // asks StorageServices again.
    eng::SaveStore& before = eng::StorageServices::Saves();
    EXPECT_EQ(before.Load(SaveKeys::QUEST_KEY, UserQuestData(), SaveKeys::QUEST_FILE).currentQuestID, -1);
    before.Save(SaveKeys::QUEST_KEY, UserQuestData{7, 3}, SaveKeys::QUEST_FILE);
    Restart();
    EXPECT_EQ(eng::StorageServices::Saves().Load(SaveKeys::QUEST_KEY, UserQuestData(), SaveKeys::QUEST_FILE),
              (UserQuestData{7, 3}));
    // The file name is spelled out rather than taken from QUEST_FILE, so changing that constant,
    // which would orphan existing quest saves, fails here.
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "dataQuest.json"));
    EXPECT_FALSE(std::filesystem::exists(DataDir() / eng::SaveStore::kDefaultFile));
}

// Saved numbers play cannot use (an edited or damaged save) are refused with
// a line naming the key, and a harmless value is taken.
TEST_F(SaveFacade, SavedNumbersOutOfRangeAreRefusedWithTheirKey) {
    struct Case {
        const char* name;
        std::function<void()> save;
        std::function<void()> check;
        // The whole expected log line, so the key, the refused value, the limit and the
        // replacement are all checked.
        const char* line;
    };
    const Case cases[] = {
        {"gold",
         [] {
             // Only the gold is bad. The 3 gems must come through unchanged, so one refused field
             // does not cost the player the rest of the record.
             GameData wallet(-50, 3, 1);
             FileSaver::SaveGameData(&wallet);
         },
         [] {
             // Loaded once and kept, so that both fields are judged from the same load.
             const GameData wallet = FileLoader::LoadGameData();
             EXPECT_EQ(wallet.goldAmount, 0);
             EXPECT_EQ(wallet.gemAmount, 3);
         },
         "Save key \"GameData\": goldAmount -50 is below 0; 0 is used"},
        {"gems",
         [] {
             GameData wallet(10, -1, 1);
             FileSaver::SaveGameData(&wallet);
         },
         [] { EXPECT_EQ(FileLoader::LoadGameData().gemAmount, 0); },
         "Save key \"GameData\": gemAmount -1 is below 0; 0 is used"},
        {"level", [] { FileSaver::SaveLevelData(StatCategory::BASE, -4); },
         [] { EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::BASE), 1); },
         "Save key \"level_data_BASE\": -4 is below 1; 1 is used"},
        {"experience", [] { FileSaver::SaveExperience(-9); },
         [] { EXPECT_EQ(FileLoader::LoadExperience(), 0); },
         "Save key \"PlayerExpericence\": -9 is below 0; 0 is used"},
        {"spins", [] { FileSaver::SaveNumOfSpinWheel(SpinnerType::GOLDEN_SPINNER, -2); },
         [] { EXPECT_EQ(FileLoader::LoadNumOfSpinWheel(SpinnerType::GOLDEN_SPINNER), 0); },
         "Save key \"num_of_spin_GOLDEN_SPINNER_spinner\": -2 is below 0; 0 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFreshDataFolder(DataDir());
        // The saver writes the negative number as given. Limits are applied on loading, which also
        // covers values that never passed through FileSaver.
        c.save();
        Restart();
        // Cleared after the restart, so the line found below must come from the load and not from
        // saving or starting up.
        log.Clear();
        c.check();
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, c.line))
            << ::testing::PrintToString(log.Lines(eng::LogLevel::Error));
    }
}

}  // namespace
