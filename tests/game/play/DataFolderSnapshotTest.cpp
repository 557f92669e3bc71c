/*
 * A snapshot of the data folder is taken before and after some writes, and the two are compared by
 * key. Keys from SaveFile.json are listed bare, and those from other files carry the file's path
 * in front. A file that cannot be read as a JSON object is held whole under the key "*".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/play/DataFolderSnapshot.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

class DataFolderSnapshotTest : public EngineTest {
public:
    void Write(const std::string& name, const std::string& text) {
        auto path = assets.parent_path() / "data" / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next Take.
        std::ofstream(path) << text;
    }
    DataFolderSnapshot Take() { return DataFolderSnapshot::Of((assets.parent_path() / "data").string()); }
};

TEST_F(DataFolderSnapshotTest, ListsTheKeysARunAddedChangedOrRemoved) {
    Write("SaveFile.json", R"({"GameData": {"goldAmount": 5}, "Level": 1, "Gone": true})");
    Write("skinData.json", R"({"skins": ["a"]})");
    Write("Preferences.json", R"({"PlayedTime": 30})");
    const DataFolderSnapshot before = Take();
    Write("SaveFile.json", R"({"GameData": {"goldAmount": 9}, "Level": 1, "New": 0})");
    // Rewritten with the same content, so it must not be reported: values count, not the act of
    // writing.
    Write("Preferences.json", R"({"PlayedTime": 30})");
    Write("quests/dataQuest.json", R"({"q": 1})");
    Write("notes.txt", "not json");
    EXPECT_THAT(DataFolderSnapshot::ChangedKeys(before, Take()),
                ElementsAre("GameData", "Gone", "New", "notes.txt:*", "quests/dataQuest.json:q"));
    EXPECT_TRUE(DataFolderSnapshot::ChangedKeys(Take(), Take()).empty());
}

// Files the game's own loader refuses are kept by their bytes, never parsed
// past its limits: a member nested a million deep was a crash of every play.
TEST_F(DataFolderSnapshotTest, FilesTheLoaderRefusesAreKeptByTheirBytes) {
    std::string deep = R"({"GameData": )";
    // Built as text, since the nesting must never exist as a parsed value here either.
    for (int i = 0; i < 1'000'000; ++i) deep += "[";
    Write("SaveFile.json", R"({"GameData": {"goldAmount": 5}})");
    Write("SaveFile.json.bak", R"({"GameData": {"goldAmount": 4}})");
    const DataFolderSnapshot before = Take();
    Write("SaveFile.json", deep);
    Write("SaveFile.json.bak", R"({"GameData": {"goldAmount": 5}})");
    Write("Preferences.json", "[1, 2]");
    const DataFolderSnapshot after = Take();
    // The backup changed too, but snapshots leave it out, so it adds no key to the list below.
    EXPECT_EQ(after.files.count("SaveFile.json.bak"), 0u);
    EXPECT_EQ(after.files.at("SaveFile.json").at("*").get<std::string>().size(), deep.size());
    // Preferences.json is valid JSON but an array, so it falls under "*" too. GameData is listed
    // because the save file no longer yields that key.
    EXPECT_THAT(DataFolderSnapshot::ChangedKeys(before, after),
                ElementsAre("Preferences.json:*", "*", "GameData"));
}

TEST_F(DataFolderSnapshotTest, AMissingFolderIsEmpty) {
    EXPECT_TRUE(DataFolderSnapshot::Of("/nonexistent/isles-data").files.empty());
    EXPECT_TRUE(DataFolderSnapshot::Of("").files.empty());
}

}  // namespace
