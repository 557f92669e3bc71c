/*
 * Takes files in the data folder through writing, reading, listing and deleting, named either
 * plainly or by folder and name. Trouble comes back as false or an empty result, not as an
 * exception. Names that would leave the folder are refused before the disk is touched, which the
 * last test confirms on the file system itself.
 */
#include "StorageFixture.h"
#include "engine/storage/Files.h"

namespace {

using eng::Files;

class FilesTest : public StorageTest {};

TEST_F(FilesTest, TextAndBytesRoundTripAndAWriteReplacesTheWholeFile) {
    EXPECT_FALSE(Files::Exists("GameSettings.json"));
    EXPECT_FALSE(Files::ReadText("GameSettings.json"));
    ASSERT_TRUE(Files::WriteText("GameSettings.json", R"({"defaultLanguage":"es","inter_ad_countdown":20})"));
    // Shorter than the first text, so a write that did not cut the old contents off would leave a
    // tail.
    ASSERT_TRUE(Files::WriteText("GameSettings.json", "{}"));
    EXPECT_TRUE(Files::Exists("GameSettings.json"));
    EXPECT_EQ(Files::ReadText("GameSettings.json"), "{}");
    EXPECT_EQ(Files::PathOf("GameSettings.json"), (data / "GameSettings.json").string());

    // Zeros and line-end bytes would be lost or changed by string handling or text mode.
    const std::vector<uint8_t> bytes = {0, 255, 10, 0, 13};
    ASSERT_TRUE(Files::WriteBytes("raw.bin", bytes));
    EXPECT_EQ(Files::ReadBytes("raw.bin"), bytes);
    // An empty file reads as an empty text, unlike a missing one, which gives no value.
    ASSERT_TRUE(Files::WriteText("empty.txt", ""));
    EXPECT_EQ(Files::ReadText("empty.txt"), "");
}

TEST_F(FilesTest, FoldersListAndDeleteWithinTheDataFolder) {
    EXPECT_FALSE(Files::WriteText({"shots", "a.png"}, "x")) << "a missing folder is not made by a write";
    ASSERT_TRUE(Files::CreateDirectory("shots"));
    // Creating a folder that already exists counts as success.
    ASSERT_TRUE(Files::CreateDirectory("shots"));
    ASSERT_TRUE(Files::WriteText({"shots", "b.png"}, "b"));
    // Written after b.png, so the sorted listing below cannot come from creation order.
    ASSERT_TRUE(Files::WriteText({"shots", "a.png"}, "a"));
    ASSERT_TRUE(Files::WriteText("notes.txt", "n"));
    // List leaves such a temporary file out, so a broken-off write never shows up as data.
    WriteData(".notes.txt.Ab12Cd.tmp", "left by a crash");

    EXPECT_EQ(Files::List(), (std::vector<std::string>{"notes.txt", "shots"}));
    EXPECT_EQ(Files::List("shots"), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(Files::ReadText({"shots", "a.png"}), "a");

    EXPECT_TRUE(Files::Delete({"shots", "a.png"}));
    // Deleting a file that is already gone succeeds as well.
    EXPECT_TRUE(Files::Delete({"shots", "a.png"}));
    EXPECT_EQ(Files::List("shots"), std::vector<std::string>{"b.png"});
    EXPECT_TRUE(Files::List("nowhere").empty());
}

TEST_F(FilesTest, NamesOutsideTheDataFolderAreRefusedByEveryOperation) {
    // The fault may lie in the folder part or in the file name, so both are covered.
    const eng::DataFile names[] = {{"../escape.txt"}, {"a/b.txt"}, {"..", "escape.txt"},
                                   {"x/y", "z.txt"},  {""},        {"/etc", "passwd"}};
    for (const eng::DataFile& f : names) {
        SCOPED_TRACE(f.Text());
        // Cleared for each name, so the refusal found below belongs to this one.
        log.Clear();
        EXPECT_FALSE(Files::WriteText(f, "x"));
        EXPECT_TRUE(Logged(eng::LogLevel::Error, "Refused the"));
        EXPECT_FALSE(Files::Exists(f));
        EXPECT_FALSE(Files::ReadBytes(f));
        EXPECT_FALSE(Files::Delete(f));
        EXPECT_EQ(Files::PathOf(f), "");
    }
    EXPECT_FALSE(Files::CreateDirectory("../up"));
    EXPECT_TRUE(Files::List("..").empty());
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "up"));
}

}  // namespace
