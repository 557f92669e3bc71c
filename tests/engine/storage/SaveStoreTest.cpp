/*
 * Saves values through the save store, loads them back, and compares both the results and the raw
 * bytes left in the data folder. The first fixture covers plain saves: round trips through another
 * process, defaults, deletion, damaged files, type checks and file names. The second covers
 * batches, where saves stay in memory until the outermost batch ends. Most tests plant a file with
 * WriteData or a value with Save, call Load or Exists, then look at the log and the folder, since
 * a refusal shows there and not as an exception.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "SaveRecords.h"
#include "StorageFixture.h"
#include "engine/storage/StorageServices.h"

namespace {

using eng::DateTime;
using records::ItemType;
using records::Logger;
using records::Slot;
using records::Step;
using records::StepState;
using records::Tutorial;
using records::Wallet;

// The reference is taken while the fixture is constructed, before SetUp names the data folder, so
// these tests need a store that looks the folder up when it is used. A test that replaced the
// store through SetSaves would have to fetch it again, as SaveBatchTest does.
class SaveStoreTest : public StorageTest {
public:
    eng::SaveStore& store = eng::StorageServices::Saves();
};

// Saved by a child process that then ends, read here: nothing survives in memory between the two.
TEST_F(SaveStoreTest, EveryValueTypeRoundTripsThroughANewProcess) {
    // The added ticks become the fraction .1234567, since a second has 10,000,000 ticks. All seven
    // digits are in use, so losing even the last one shows in the comparison.
    const DateTime exact = DateTime(2024, 3, 5, 23, 59, 58).AddTicks(1'234'567);
    // 9,000,000,000 does not fit in 32 bits, so a field narrowed on the way to the file or back
    // would break the equality below.
    const std::vector<Slot> slots = {{"Cutlass", 3, 9'000'000'000LL, true, 1},
                                     {"Bomb Fruit", 1, 0, false, 7}};
    const Logger logger{{1, 5, 12}, exact};
    const Tutorial tutorial{true, {{Step::Move, StepState::Done}, {Step::Quest, StepState::Active}}};

    // The child works on a copy of the memory, so its saves never reach the parent's store object.
    // What the parent loads must therefore come from the files.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The chain stops at the first save that fails. GameData is saved twice with different
        // values, to the default file and to dataQuest.json, so a mix-up between files would be
        // seen.
        bool ok = store.Save("SkinNotify", true) &&
                  store.Save("level", std::numeric_limits<int32_t>::min()) &&
                  store.Save("PlayerExpericence", std::numeric_limits<int64_t>::max()) &&
                  store.Save("loadingTime", 0.1f) && store.Save("ratio", 1.0 / 3.0) &&
                  store.Save("language", std::string("Tiếng Việt")) &&
                  store.Save("WeaponUsing", ItemType::FRUIT) && store.Save("FirstTimeLoginInDay", exact) &&
                  store.Save("GameData", Wallet{7, 8, 9}) && store.Save("InventoryData", slots) &&
                  store.Save("LogFirebaseData", logger) && store.Save("TutorialData", tutorial) &&
                  store.Save("SkinEquiping", "red_spikey", "skinData.json") &&
                  store.Save("dataQuest", Wallet{1, 2, 3}, "dataQuest.json") &&
                  store.Save("GameData", Wallet{4, 5, 6}, "dataQuest.json");
        // _exit skips static destructors and exit handlers, so the child neither goes on with the
        // test run nor tidies up state copied from the parent. It also shows that a save needs no
        // orderly shutdown to reach the file. The exit code is the child's one way to report, as a
        // failed expectation there would stay in its own memory.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // The wait must end before the first Load, or the parent could read files the child is still
    // writing.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in the child";

    // The defaults passed here differ from the saved values, so a load that falls back to its
    // default cannot pass for a good one.
    EXPECT_TRUE(store.Load("SkinNotify", false));
    EXPECT_EQ(store.Load("level", int32_t{1}), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.Load("PlayerExpericence", int64_t{0}), std::numeric_limits<int64_t>::max());
    // The comparison is exact, not approximate: the stored text must carry enough digits to give
    // back the same float, and the same double on the next line.
    EXPECT_EQ(store.Load("loadingTime", 5.0f), 0.1f);
    EXPECT_EQ(store.Load("ratio", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store.Load("language", ""), "Tiếng Việt");
    EXPECT_EQ(store.Load("WeaponUsing", ItemType::FIGHTING), ItemType::FRUIT);
    EXPECT_EQ(store.Load("FirstTimeLoginInDay", DateTime()).Ticks(), exact.Ticks());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Wallet{} has no comma and needs none.
    EXPECT_EQ(store.Load("GameData", Wallet{}), (Wallet{7, 8, 9}));
    EXPECT_EQ(store.Load("InventoryData", std::vector<Slot>{}), slots);
    EXPECT_EQ(store.Load("LogFirebaseData", Logger{}), logger);
    EXPECT_EQ(store.Load("TutorialData", Tutorial{}), tutorial);
    // Own files hold their keys apart from the default file and from each other.
    EXPECT_EQ(store.Load("SkinEquiping", "default", "skinData.json"), "red_spikey");
    EXPECT_EQ(store.Load("SkinEquiping", "default"), "default");
    EXPECT_EQ(store.Load("dataQuest", Wallet{}, "dataQuest.json"), (Wallet{1, 2, 3}));
    EXPECT_EQ(store.Load("GameData", Wallet{}, "dataQuest.json"), (Wallet{4, 5, 6}));

    // Enumerations are kept by name, map keys too, and dates to the tick.
    std::string file = ReadData(eng::SaveStore::kDefaultFile);
    EXPECT_NE(file.find("\"FRUIT\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"Move\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"2024-03-05 23:59:58.1234567\""), std::string::npos) << file;
    // This covers the loads alone, because the child logged into its own copy of the memory.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(SaveStoreTest, AbsentKeysAndFilesGiveTheDefaultAndExistsFollowsSaves) {
    EXPECT_EQ(store.Load("GameData", Wallet{}), Wallet{});
    EXPECT_EQ(store.Load("X2GoldEndTime", "now", "bonus_reward_gold.json"), "now");
    EXPECT_FALSE(store.Exists("StartPlayThisGameTime", "start_play.json"));
    EXPECT_TRUE(Entries().empty()) << "a load or an exists test wrote a file";

    ASSERT_TRUE(store.Save("StartPlayThisGameTime", "2024-03-05 23:58:58", "start_play.json"));
    EXPECT_TRUE(store.Exists("StartPlayThisGameTime", "start_play.json"));
    EXPECT_FALSE(store.Exists("StartPlayThisGameTime"));
    EXPECT_FALSE(store.Exists("other", "start_play.json"));
    // Here the file exists and the key does not, while the loads at the top of the test had no
    // file at all. Both must end at the default.
    EXPECT_EQ(store.Load("level_data_BASE", 1, "start_play.json"), 1);
}

TEST_F(SaveStoreTest, DeletingAFileDropsAllItsKeysAndLeavesTheOthers) {
    ASSERT_TRUE(store.Save("dataQuest", Wallet{1, 2, 3}, "dataQuest.json"));
    ASSERT_TRUE(store.Save("extra", 5, "dataQuest.json"));
    ASSERT_TRUE(store.Save("GameData", Wallet{9, 9, 9}));

    EXPECT_TRUE(store.DeleteFile("dataQuest.json"));
    // The file must be gone from the disk, and the loads after it show that the store keeps no
    // copy of the keys in memory either.
    EXPECT_FALSE(std::filesystem::exists(data / "dataQuest.json"));
    EXPECT_EQ(store.Load("dataQuest", Wallet{}, "dataQuest.json"), Wallet{});
    EXPECT_FALSE(store.Exists("extra", "dataQuest.json"));
    EXPECT_EQ(store.Load("GameData", Wallet{}), (Wallet{9, 9, 9}));
    EXPECT_TRUE(store.DeleteFile("dataQuest.json")) << "deleting a file that is not there is no failure";
}

TEST_F(SaveStoreTest, DamagedFileIsKeptAsideLoggedAndReadsAsDefaultsAndTheNextSaveWorks) {
    // The garbage row states its length, 3 odd bytes plus 7 letters, because its first byte is
    // zero and a plain C string would end there. An empty file counts as damaged, not as absent.
    // The 100,000 open brackets would exhaust the stack of a parser that recurses without a limit.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", "{\"GameData\":{\"goldAmount\":5,\"gemA"},
        {"garbage", std::string("\x00\xff\x13garbage", 10)},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"trailing bytes", "{\"GameData\":{}} x"},
        {"nested too deep", std::string(100000, '[')},
    };
    int i = 0;
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Clearing first lets the count of exactly one error line below belong to this case.
        log.Clear();
        const std::string file = "case" + std::to_string(i++) + ".json";
        // The time stamp is the fixture's fixed clock, 2024-03-05 23:59:58, which makes the name
        // predictable.
        const std::string aside = file + ".corrupt-20240305-235958";
        WriteData(file, bytes);

        EXPECT_EQ(store.Load("GameData", Wallet{}, file), Wallet{});
        ASSERT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
        EXPECT_TRUE(Logged(eng::LogLevel::Error, file + " is damaged"));
        EXPECT_TRUE(Logged(eng::LogLevel::Error, "kept as " + aside));
        EXPECT_EQ(ReadData(aside), bytes) << "the damaged copy is kept whole";
        // The damaged file is moved, not copied, so the save that follows starts from an empty
        // file and cannot destroy the bytes set aside.
        EXPECT_FALSE(std::filesystem::exists(data / file));

        EXPECT_TRUE(store.Save("GameData", Wallet{1, 2, 3}, file));
        EXPECT_EQ(store.Load("GameData", Wallet{}, file), (Wallet{1, 2, 3}));
    }
    // A second damaged copy within the same second gets a name of its own.
    WriteData("case0.json", "{");
    // WriteData replaced case0.json behind the store's back after a good save of the same key, so
    // Exists has to notice the changed file rather than answer from memory. It sets the damaged
    // file aside just as Load does. The first name was taken by case 0, hence the ending -2.
    EXPECT_FALSE(store.Exists("GameData", "case0.json"));
    EXPECT_EQ(ReadData("case0.json.corrupt-20240305-235958-2"), "{");
}

TEST_F(SaveStoreTest, AFileThatCannotBeReadIsNeitherOverwrittenNorSetAside) {
    // A folder under the file's name is present yet cannot be read as a file, even for a user whom
    // permission bits would not stop. Failing to read proves no damage, so the entry must stay
    // where it is, unlike the damaged files above.
    std::filesystem::create_directories(data / "locked.json");
    EXPECT_FALSE(store.Save("k", 1, "locked.json"));
    EXPECT_TRUE(Logged(eng::LogLevel::Error, "Save of \"k\" to locked.json failed"));
    EXPECT_EQ(store.Load("k", 7, "locked.json"), 7);
    EXPECT_TRUE(std::filesystem::is_directory(data / "locked.json"));
}

TEST_F(SaveStoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    ASSERT_TRUE(store.Save("Sound", 5));
    // A 5 converted to true would satisfy this line too, so the log line checked next is what
    // shows that the value was refused.
    EXPECT_TRUE(store.Load("Sound", true));
    EXPECT_TRUE(
        Logged(eng::LogLevel::Error, "Save key \"Sound\" in SaveFile.json holds a value of another type"));
    // The text is a valid string but names no enumerator, so reading it as an ItemType falls back
    // to the default.
    ASSERT_TRUE(store.Save("WeaponUsing", "NOT_A_WEAPON"));
    EXPECT_EQ(store.Load("WeaponUsing", ItemType::FIGHTING), ItemType::FIGHTING);

    // Numbers out of the value's range are refused, never cut down to it.
    WriteData("numbers.json",
              R"({"big": 4294967296, "huge": 9e+278, "negative": -1, "top": 9223372036854775808,
                                  "edge": 2147483647, "whole": 12.0})");
    // 4294967296 is 2^32, which cut to 32 bits would read as 0. In the same way -1 taken as
    // uint32_t would become 4294967295. The defaults -1 and 7 tell a refusal from such wrapped
    // results.
    EXPECT_EQ(store.Load("big", int32_t{-1}, "numbers.json"), -1);
    EXPECT_EQ(store.Load("huge", int64_t{-1}, "numbers.json"), -1);
    EXPECT_EQ(store.Load("negative", uint32_t{7}, "numbers.json"), 7u);
    EXPECT_EQ(store.Load("top", int64_t{-1}, "numbers.json"), -1);
    // The stored number is 2^63, one more than int64_t can hold, so it is refused there and
    // accepted as uint64_t. The range test depends on the type asked for.
    EXPECT_EQ(store.Load("top", uint64_t{0}, "numbers.json"), 9223372036854775808ull);
    EXPECT_EQ(store.Load("edge", int32_t{0}, "numbers.json"), 2147483647);
    // A number written with a decimal point still loads as an integer when its fraction is zero.
    EXPECT_EQ(store.Load("whole", int32_t{0}, "numbers.json"), 12);
}

TEST_F(SaveStoreTest, ARecordMissingFieldsKeepsTheDefaultsValues) {
    WriteData(eng::SaveStore::kDefaultFile, R"({"GameData": {"gemAmount": 3, "unknown": true}})");
    // The stored 3 replaces the second field, while 100 and 0 come from Wallet{}. The unknown key
    // is ignored and does not spoil the record, so files with more or fewer fields stay readable.
    EXPECT_EQ(store.Load("GameData", Wallet{}), (Wallet{100, 3, 0}));
}

TEST_F(SaveStoreTest, DateTimesReadTheirStoredTextForms) {
    const DateTime second(2024, 3, 5, 23, 59, 58);
    const DateTime fallback(2000, 1, 1);
    // Digits after the point are a fraction of a second, not a tick count: .5 means 5,000,000
    // ticks. One to seven digits are the usable range, so a bare point and eight digits both give
    // the fallback, as do a letter, month 13 and a number without quotes.
    const std::pair<const char*, int64_t> cases[] = {
        {R"("2024-03-05 23:59:58.1234567")", second.Ticks() + 1'234'567},
        {R"("2024-03-05 23:59:58")", second.Ticks()},
        {R"("2024-03-05 23:59:58.5")", second.Ticks() + 5'000'000},
        {R"("2024-03-05 23:59:58.")", fallback.Ticks()},
        {R"("2024-03-05 23:59:58.12345678")", fallback.Ticks()},
        {R"("2024-03-05 23:59:58.12a")", fallback.Ticks()},
        {R"("2024-13-05 23:59:58")", fallback.Ticks()},
        {"638452223980000000", fallback.Ticks()},
    };
    for (const auto& [stored, ticks] : cases) {
        WriteData(eng::SaveStore::kDefaultFile, std::string("{\"t\": ") + stored + "}");
        EXPECT_EQ(store.Load("t", fallback).Ticks(), ticks) << stored;
    }
    // The two ends of the range are tried because arithmetic on ticks would overflow there first.
    for (DateTime end : {DateTime::MinValue(), DateTime::MaxValue()}) {
        ASSERT_TRUE(store.Save("end", end));
        EXPECT_EQ(store.Load("end", fallback).Ticks(), end.Ticks());
    }
}

TEST_F(SaveStoreTest, FileNamesThatLeaveTheDataFolderAreRefused) {
    // The names cover a step upwards, a subfolder, the dot names, an empty name, a backslash, a
    // control character and an absolute path. A file name must be one plain name inside the data
    // folder.
    const char* names[] = {"../outside.json", "sub/x.json", "..",         ".", "",
                           "a\\b.json",       "x\n.json",   "/tmp/x.json"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(store.Save("k", 1, name));
        EXPECT_TRUE(Logged(eng::LogLevel::Error, "Refused the file name"));
        EXPECT_EQ(store.Load("k", 2, name), 2);
        EXPECT_FALSE(store.Exists("k", name));
        EXPECT_FALSE(store.DeleteFile(name));
    }
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "outside.json"));
    // A refusal must leave nothing behind, not even a temporary file, which Entries would list.
    EXPECT_TRUE(Entries().empty());
}

}  // namespace

namespace {

// Gives each test a new store and counts the file writes, so a test can tell a save held in memory
// from one that reached the disk.
class SaveBatchTest : public StorageTest {
public:
    // Files written so far, counted at their flush.
    int Writes() const { return *writes; }
    void SetUp() override {
        StorageTest::SetUp();
        // The base SetUp has to run first, so that the new store meets this test's folder. The
        // pointer is fetched after the reset, as the earlier store has been replaced.
        eng::StorageServices::SetSaves(nullptr);
        store = &eng::StorageServices::Saves();
        // The hook is held outside the fixture until TearDown clears it, so it shares ownership of
        // the counter instead of pointing into the fixture. Returning true lets the step go on;
        // returning false makes it fail.
        eng::AtomicFile::SetFaultHook([w = writes](eng::AtomicFile::Step s) {
            if (s == eng::AtomicFile::Step::SyncTemporary) ++*w;
            return true;
        });
    }
    std::shared_ptr<int> writes = std::make_shared<int>(0);
    eng::SaveStore* store = nullptr;
};

TEST_F(SaveBatchTest, SavesInABatchAreReadAtOnceAndWriteEachFileOnceAtTheOutermostEnd) {
    ASSERT_TRUE(store->Save("Gold", 5));
    // Outside a batch a save is written at once, which sets the starting count to 1.
    ASSERT_EQ(Writes(), 1);
    {
        eng::SaveStore::Batch outer(*store);
        EXPECT_TRUE(store->Save("Gold", 9));
        EXPECT_TRUE(store->Save("Level", 3));
        EXPECT_TRUE(store->Save("Skin", std::string("Ninja"), "skinData.json"));
        {
            eng::SaveStore::Batch inner(*store);
            EXPECT_TRUE(store->Save("Gems", 2));
            // An inner commit reports success without writing, because the outer batch is still
            // open.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(store->Load("Gold", 0), 9);
        EXPECT_EQ(store->Load("Gems", 0), 2);
        EXPECT_EQ(Writes(), 1) << "nothing reaches the files before the outermost batch ends";
        EXPECT_EQ(ReadData("SaveFile.json").find("Level"), std::string::npos);
    }
    // One earlier write plus two files makes 3, although the default file took three saves in the
    // batch: Gold, Level and Gems.
    EXPECT_EQ(Writes(), 3) << "the default file and skinData.json, once each";
    eng::StorageServices::SetSaves(nullptr);  // a fresh store reads the files
    eng::SaveStore& fresh = eng::StorageServices::Saves();
    EXPECT_EQ(fresh.Load("Gold", 0), 9);
    EXPECT_EQ(fresh.Load("Level", 0), 3);
    EXPECT_EQ(fresh.Load("Gems", 0), 2);
    EXPECT_EQ(fresh.Load("Skin", std::string(), "skinData.json"), "Ninja");
}

TEST_F(SaveBatchTest, AFileDeletedInABatchIsNotWrittenBackAndAFailedWriteShowsAtTheCommit) {
    {
        // The save is still pending when its file is deleted. If the deletion left it pending, the
        // end of the batch would bring the file back.
        eng::SaveStore::Batch batch(*store);
        store->Save("Quest", 4, "dataQuest.json");
        EXPECT_TRUE(store->DeleteFile("dataQuest.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(data / "dataQuest.json"));
    EXPECT_EQ(Writes(), 0);

    eng::SaveStore::Batch batch(*store);
    // Inside a batch this result says that the value was taken into memory, not that it was
    // written. Disk errors appear at Commit, so its result must be checked.
    EXPECT_TRUE(store->Save("Gold", 1));
    // This replaces the counting hook, so Writes() no longer moves from here on. The flush fails
    // and the other steps go through.
    eng::AtomicFile::SetFaultHook(
        [](eng::AtomicFile::Step s) { return s != eng::AtomicFile::Step::SyncTemporary; });
    EXPECT_FALSE(batch.Commit());
    EXPECT_TRUE(Logged(eng::LogLevel::Error, "failed"));
    EXPECT_TRUE(batch.Commit()) << "a second commit has nothing left to do";
}

}  // namespace
