// For every write of a save sequence and every step of that write, the write
// fails (an I/O error) or the process dies there; loading afterwards must
// give the whole old or the whole new state of the file, never a torn one.
#include <sys/wait.h>
#include <unistd.h>

#include "SaveRecords.h"
#include "StorageFixture.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/RecordJson.h"
#include "engine/storage/StorageServices.h"

namespace {

using records::Slot;
using records::Wallet;
using FileStep = eng::AtomicFile::Step;

// One save of the sequence, kept as a callable so that the test can replay it on its own or after
// the ones before it.
struct Write {
    std::function<bool(eng::SaveStore&)> save;
};

// The saves the game makes to the default file, in order.
const std::vector<Write>& Sequence() {
    // The third save writes "GameData" again, which puts an older value of the same key at stake,
    // while the others add a key. The position in the list is the write number in the test's
    // label.
    static const std::vector<Write> writes = {
        {[](eng::SaveStore& s) {
            return s.Save("GameData", Wallet{150, 2, 0});
        }},
        {[](eng::SaveStore& s) {
            return s.Save("InventoryData", std::vector<Slot>{{"Cutlass", 2, 40, true, 1}});
        }},
        {[](eng::SaveStore& s) {
            return s.Save("GameData", Wallet{90, 12, 3});
        }},
        {[](eng::SaveStore& s) { return s.Save("Sound", false); }},
    };
    return writes;
}

// Everything the sequence writes, as read back through the store.
std::string Snapshot(eng::SaveStore& s) {
    // A key that is missing adds nothing to the text, so a value never saved cannot be mistaken
    // for a saved default.
    std::string out;
    if (s.Exists("GameData")) out += eng::RecordJson::ToJson(s.Load("GameData", Wallet{})) + ";";
    if (s.Exists("InventoryData"))
        out += eng::RecordJson::ItemsToJson(s.Load("InventoryData", std::vector<Slot>{})) + ";";
    // The sequence saves false, so the fallback of true makes a value that failed to load show up
    // as "sound;".
    if (s.Exists("Sound")) out += s.Load("Sound", true) ? "sound;" : "silent;";
    return out;
}

class SaveFaultTest : public StorageTest {};

TEST_F(SaveFaultTest, EveryFailedOrInterruptedWriteLeavesTheWholeOldOrWholeNewValue) {
    // Listed in the order a write goes through them; the checks below depend on Rename being the
    // step that puts the new file in place.
    const FileStep steps[] = {FileStep::CreateTemporary, FileStep::WriteTemporary, FileStep::SyncTemporary,
                              FileStep::Rename, FileStep::SyncFolder};
    eng::SaveStore& store = eng::StorageServices::Saves();
    for (size_t w = 0; w < Sequence().size(); ++w) {
        for (FileStep step : steps) {
            for (bool crash : {false, true}) {
                const std::string label = "write " + std::to_string(w) + " step " +
                                          std::to_string(static_cast<int>(step)) +
                                          (crash ? " crash" : " failure");
                SCOPED_TRACE(label);
                // Every combination of write, step and kind of fault gets a folder of its own, so
                // no file or good copy from an earlier round can affect this one.
                ASSERT_TRUE(eng::DataFolder::Set(
                    (data / ("run-" + std::to_string(w) + "-" + std::to_string(static_cast<int>(step)) +
                             (crash ? "c" : "f")))
                        .string()));
                log.Clear();
                for (size_t i = 0; i < w; ++i) ASSERT_TRUE(Sequence()[i].save(store));
                // For the first write nothing has been saved yet, so this is the empty text, and
                // the old state means no value at all.
                const std::string before = Snapshot(store);

                if (crash) {
                    // The child dies in the middle of the write while the parent lives on to
                    // examine the folder. The hook is set in the child's memory only, so the
                    // parent has none to remove.
                    pid_t pid = fork();
                    ASSERT_GE(pid, 0);
                    if (pid == 0) {
                        eng::AtomicFile::SetFaultHook([step](FileStep s) {
                            // _exit ends the process at once, without running exit handlers or
                            // destructors that could tidy up after the write.
                            if (s == step) _exit(0);
                            return true;
                        });
                        Sequence()[w].save(store);
                        _exit(3);  // the step never came
                    }
                    int status = 0;
                    ASSERT_EQ(waitpid(pid, &status, 0), pid);
                    // Status 0 means the child died at the chosen step; the 3 would show that the
                    // save finished without reaching it, and the round would have tested nothing.
                    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                } else {
                    // A hook that returns false makes that step fail, and the save goes on to
                    // report it.
                    eng::AtomicFile::SetFaultHook([step](FileStep s) { return s != step; });
                    EXPECT_FALSE(Sequence()[w].save(store)) << "a failed write reports failure";
                    // Must be removed before the save is repeated below, or that one would fail at
                    // the same step.
                    eng::AtomicFile::SetFaultHook(nullptr);
                    EXPECT_TRUE(Logged(eng::LogLevel::Error, "failed"));
                }
                // After a crash the parent's store had no part in the write, so it has to notice
                // by itself that the child replaced the file.
                const std::string after = Snapshot(store);
                EXPECT_FALSE(Logged(eng::LogLevel::Error, "damaged")) << "the file was torn";

                ASSERT_TRUE(Sequence()[w].save(store)) << "the next save works";
                const std::string saved = Snapshot(store);
                // Take the third write: a fault at SyncFolder must show 90 gold, and one at any
                // earlier step still 150.
                if (step == FileStep::SyncFolder)
                    EXPECT_EQ(after, saved) << "renamed before the fault: the new value is in place";
                else
                    EXPECT_EQ(after, before) << "the fault came before the rename: the old value stays";
                // A process that dies cannot remove its temporary file, so the folder is checked
                // only after a reported failure.
                if (!crash) {
                    // The last good copy a later save keeps is meant to be there.
                    std::vector<std::string> left = eng::Files::List();
                    std::erase(left,
                               std::string(eng::SaveStore::kDefaultFile) + eng::JsonFile::kGoodCopySuffix);
                    EXPECT_EQ(left, std::vector<std::string>{eng::SaveStore::kDefaultFile})
                        << "a failed write leaves no file behind";
                }
            }
        }
    }
}

}  // namespace
