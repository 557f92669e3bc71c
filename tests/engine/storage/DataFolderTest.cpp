/*
 * Checks which names the data folder accepts and where the folder lies by default. A valid name is
 * a single path component, so it cannot lead out of the folder.
 */
#include <cstdlib>

#include "StorageFixture.h"

namespace {

using eng::DataFolder;

class DataFolderTest : public StorageTest {};

TEST_F(DataFolderTest, OnlyPlainNamesInsideTheFolderAreValid) {
    // UTF-8 and a leading dot are fine. Both slashes are refused on any platform, as are control
    // characters and even "a..b", where the dots sit inside a name.
    const std::pair<const char*, bool> cases[] = {
        {"SaveFile.json", true},
        {"next_claim_free_GOLD_time.json", true},
        {".hidden", true},
        {"Tiếng Việt.txt", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"/abs", false},
        {"tab\there", false},
        {"nul\x7f", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(DataFolder::IsValidName(name), valid) << name;
}

TEST_F(DataFolderTest, TheDefaultIsSdlsPreferenceFolderUnderTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. After that, saved only
    // tells whether the variable was set at all.
    std::string previous = saved ? saved : "";
    const auto home = data.parent_path() / "data-home";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::string path = DataFolder::DefaultPath();
    if (saved)
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path, (home / "six-isles").string());
    // Asking for the path also creates the folder.
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
