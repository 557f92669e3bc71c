#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "SaveRecords.h"
#include "StorageFixture.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/StorageServices.h"

namespace {

using records::ItemType;
using records::Logger;
using records::Slot;
using records::Step;
using records::StepState;
using records::Tutorial;

class SaveStoreHostile : public StorageTest {
public:
    void SetUp() override {
        StorageTest::SetUp();
        eng::StorageServices::SetSaves(nullptr);
    }
    // A new launch: a store that has read nothing yet.
    eng::SaveStore& Relaunch() {
        eng::StorageServices::SetSaves(nullptr);
        return eng::StorageServices::Saves();
    }
    eng::SaveStore& store() { return eng::StorageServices::Saves(); }
};

// Every list and map the store reads keeps its good elements; each bad one is
// logged by its key and position and left out.
TEST_F(SaveStoreHostile, ListsKeepTheirGoodElementsAndLogTheBadOnes) {
    WriteData(eng::SaveStore::kDefaultFile, R"({
        "numbers": [1, "two", 3, 1e300, 2147483648],
        "names": ["a", 5, "c"],
        "kinds": ["SWORD", "BOW", 99, "HAT"],
        "slots": [{"itemName": "Cutlass", "amount": 1}, "Cutlass", {"itemName": "Oar", "amount": 1e39}],
        "nested": [[1, 2], 3, [4, "x"]],
        "logger": {"checkpointData": [7, null, 8], "loginAppFirstTime": "2024-03-05 23:59:58"},
        "tutorial": {"tutDone": true, "steps": {"Move": "Done", "Fly": "Done", "Quest": "Later"}},
        "counts": {"gold": 3, "gems": "many"}})");
    eng::SaveStore& s = store();
    EXPECT_EQ(s.Load("numbers", std::vector<int32_t>{}), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(s.Load("names", std::vector<std::string>{}), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(s.Load("kinds", std::vector<ItemType>{}),
              (std::vector<ItemType>{ItemType::SWORD, ItemType::HAT}));
    EXPECT_EQ(s.Load("slots", std::vector<Slot>{}),
              (std::vector<Slot>{{"Cutlass", 0, 0, false, 1}, {"Oar", 0, 0, false, 0}}));
    EXPECT_EQ(s.Load("nested", std::vector<std::vector<int32_t>>{}),
              (std::vector<std::vector<int32_t>>{{1, 2}, {4}}));
    EXPECT_EQ(s.Load("logger", Logger{}).checkpointData, (std::vector<int32_t>{7, 8}));
    const Tutorial tutorial = s.Load("tutorial", Tutorial{});
    EXPECT_TRUE(tutorial.tutDone);
    EXPECT_EQ(tutorial.steps, (std::map<Step, StepState>{{Step::Move, StepState::Done}}));
    EXPECT_EQ(s.Load("counts", std::map<std::string, int32_t>{}),
              (std::map<std::string, int32_t>{{"gold", 3}}));

    const std::string at = "Save key \"";
    for (
        std::string line : {
            // One line for each list: its first element left out, and how many more.
            at +
                R"(numbers" in SaveFile.json: element 1 has a value of the wrong type; it is left out, and 2 more of its elements)",
            at + R"(names" in SaveFile.json: element 1 has a value of the wrong type)",
            at +
                R"(kinds" in SaveFile.json: element 1 has "BOW", not one of its enumerators; it is left out, and 1 more of its elements)",
            at + R"(slots" in SaveFile.json: element 1 has a value of the wrong type)",
            at +
                R"(slots" in SaveFile.json: field "amount" has 1e+39, not a whole number in the field's range)",
            at + R"(nested" in SaveFile.json: element 1 has a value of the wrong type)",
            at + R"(nested" in SaveFile.json: element 1 has a value of the wrong type)",
            at +
                R"(logger" in SaveFile.json: field "checkpointData": element 1 has a value of the wrong type)",
            at +
                R"(tutorial" in SaveFile.json: field "steps": entry "Fly" is not one of the key's enumerators)",
            at + R"(tutorial" in SaveFile.json: field "steps": entry "Quest" has "Later", not one of its)",
            at + R"(counts" in SaveFile.json: entry "gems" has a value of the wrong type)",
        })
        EXPECT_TRUE(Logged(eng::LogLevel::Error, line)) << line;
}

// Hostile save files: each reads as defaults with a log line, and the next save works.
TEST_F(SaveStoreHostile, HostileFilesReadAsDefaultsWithALogLine) {
    std::string deep = R"({"Wallet": )";
    for (int i = 0; i < 100000; ++i) deep += "[";
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
        bool keptAside;
    };
    const Case cases[] = {
        {"Deep", deep, "is nested more than 256 deep", true},
        {"Truncated", R"({"Wallet": {"goldAmount": 5)", "is damaged", true},
        {"InvalidUtf8", "{\"Wallet\": {\"name\": \"\xc3\x28\"}}", "is damaged", true},
        {"NulBytes", std::string("{\"Wallet\"\0: 1}", 14), "is damaged", true},
        {"Huge", "{\"Wallet\": \"" + std::string(eng::JsonFile::kMaxFileBytes, 'x') + "\"}",
         "larger than 16 MiB", true},
        {"WrongTypes", R"({"Wallet": {"goldAmount": "rich", "gemAmount": 1e300, "coinAmount": -1.5}})",
         R"(field "goldAmount" has a value of the wrong type)", false},
        {"NotARecord", R"({"Wallet": [1, 2, 3]})", "holds a value of another type; the default is used",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        WriteData(eng::SaveStore::kDefaultFile, c.bytes);
        eng::SaveStore& s = Relaunch();
        EXPECT_EQ(s.Load("Wallet", records::Wallet{}), records::Wallet{});
        EXPECT_TRUE(Logged(eng::LogLevel::Error, c.line));
        EXPECT_EQ(std::filesystem::exists(data / "SaveFile.json.corrupt-20240305-235958"), c.keptAside);
        ASSERT_TRUE(s.Save("gold", int32_t{5}));
        EXPECT_EQ(Relaunch().Load("gold", int32_t{0}), 5);
    }
}

// One parse per launch: the store's copy answers every load and follows its own
// saves; it reads again only when something else replaced the file.
TEST_F(SaveStoreHostile, TheFileIsParsedOnceAndTheCopyFollowsTheStoresOwnSaves) {
    WriteData(eng::SaveStore::kDefaultFile, R"({"gold": 1, "gems": 2})");
    eng::SaveStore& s = Relaunch();
    EXPECT_EQ(s.Load("gold", 0), 1);

    // Overwritten in place, same size, same time stamp: only a re-read would see it.
    const auto path = data / eng::SaveStore::kDefaultFile;
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(9);
        f.put('7');
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(s.Load("gold", 0), 1) << "read from the copy";
    EXPECT_EQ(s.Load("gems", 0), 2);

    ASSERT_TRUE(s.Save("gems", 3));
    EXPECT_EQ(s.Load("gems", 0), 3);
    EXPECT_EQ(Relaunch().Load("gems", 0), 3);

    // Replaced by another writer: the new file is read.
    eng::SaveStore& again = Relaunch();
    EXPECT_EQ(again.Load("gems", 0), 3);
    WriteData("other.json", R"({"gems": 40})");
    std::filesystem::rename(data / "other.json", path);
    EXPECT_EQ(again.Load("gems", 0), 40);
}

// A save killed before its rename leaves a temporary file; the next launch
// removes it and reads the whole old value.
TEST_F(SaveStoreHostile, AStartAfterAKilledSaveLeavesNoTemporaryFile) {
    ASSERT_TRUE(store().Save("gold", 1));
    for (eng::AtomicFile::Step step : {eng::AtomicFile::Step::WriteTemporary,
                                       eng::AtomicFile::Step::SyncTemporary, eng::AtomicFile::Step::Rename}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::AtomicFile::SetFaultHook([step](eng::AtomicFile::Step s) {
                if (s == step) ::kill(::getpid(), SIGKILL);
                return true;
            });
            store().Save("gold", 2);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    WriteData(".notes.txt.abc123.tmp", "not the store's");
    ASSERT_EQ(Entries().size(), 6u) << "three temporary files of the killed saves, and the last good copy: "
                                    << ::testing::PrintToString(Entries());

    log.Clear();
    EXPECT_EQ(Relaunch().Load("gold", 0), 1);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{".notes.txt.abc123.tmp", "SaveFile.json", "SaveFile.json.bak"}));
    EXPECT_TRUE(Logged(eng::LogLevel::Info,
                       "Removed 3 temporary file(s) left by an unfinished save of SaveFile.json"));
}

// A file damaged on the disk in any of these ways is set aside and its last
// good copy takes its place: what it lost is only its last write.
TEST_F(SaveStoreHostile, ADamagedFileGivesBackItsLastGoodCopy) {
    std::string deep = R"({"gold": )";
    for (int i = 0; i < 100000; ++i) deep += "[";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"Truncated", R"({"gold": 2, "gems)"},
        {"RandomBytes", std::string("\x8f\x01\xfe{\"\x7f\x00\x13", 8)},
        {"Empty", ""},
        {"TopLevelList", "[2, 8]"},
        {"DeepNesting", deep},
        {"HugeString", "{\"gold\": \"" + std::string(eng::JsonFile::kMaxFileBytes, 'x') + "\"}"},
        {"NulBytes", std::string("{\"gold\": 2,\0 \"gems\": 8}", 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        eng::SaveStore& s = Relaunch();
        ASSERT_TRUE(s.Save("gold", int32_t{1}));
        ASSERT_TRUE(s.Save("gems", int32_t{7}));
        ASSERT_TRUE(s.Save("gold", int32_t{2}));  // the write that is lost
        WriteData(eng::SaveStore::kDefaultFile, c.bytes);
        log.Clear();
        eng::SaveStore& again = Relaunch();
        EXPECT_EQ(again.Load("gold", int32_t{0}), 1);
        EXPECT_EQ(again.Load("gems", int32_t{0}), 7);
        EXPECT_TRUE(
            Logged(eng::LogLevel::Error, "its last good copy SaveFile.json.bak is loaded in its place"));
        EXPECT_TRUE(std::filesystem::exists(data / "SaveFile.json.corrupt-20240305-235958"));
        ASSERT_TRUE(again.Save("gold", int32_t{3}));
        EXPECT_EQ(Relaunch().Load("gold", int32_t{0}), 3);
        EXPECT_EQ(Relaunch().Load("gems", int32_t{0}), 7);
    }
}

// A file that was never saved over has no copy; a deleted file takes its
// copy with it, so a damaged file made later cannot bring the old one back.
TEST_F(SaveStoreHostile, OnlyAFileSavedOverHasAGoodCopyAndDeletingTakesItAlong) {
    eng::SaveStore& s = store();
    ASSERT_TRUE(s.Save("quest", int32_t{4}, "dataQuest.json"));
    EXPECT_FALSE(std::filesystem::exists(data / "dataQuest.json.bak"));
    ASSERT_TRUE(s.Save("quest", int32_t{5}, "dataQuest.json"));
    EXPECT_EQ(ReadData("dataQuest.json.bak"), "{\n  \"quest\": 4\n}");
    ASSERT_TRUE(s.DeleteFile("dataQuest.json"));
    EXPECT_FALSE(std::filesystem::exists(data / "dataQuest.json.bak"));
    WriteData("dataQuest.json", "{broken");
    EXPECT_EQ(Relaunch().Load("quest", int32_t{-1}, "dataQuest.json"), -1);
}

// The start's sweep removes what killed writers left, of every saved file,
// and leaves alone a temporary file a live writer holds.
TEST_F(SaveStoreHostile, TheSweepSparesATemporaryFileALiveWriterHolds) {
    WriteData(".Preferences.json.a1b2c3.tmp", "{");
    WriteData(".notifications.json.x9y8z7.tmp", "{");
    WriteData(".SaveFile.json.bak.q1w2e3.tmp", "{");
    WriteData(".SaveFile.json.held00.tmp", "{");
    WriteData("notes.tmp", "mine");
    const int held = ::open((data / ".SaveFile.json.held00.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(eng::AtomicFile::RemoveLeftoversIn(data), 3);
    ::close(held);
    EXPECT_EQ(Entries(), (std::vector<std::string>{".SaveFile.json.held00.tmp", "notes.tmp"}));
}

}  // namespace
