/*
 * Checks that Preferences keeps typed values by key in one JSON file, and what a reader gets when
 * that file is damaged or holds something unexpected. The tests write through the shared instance
 * or put raw text in the file, then read with typed getters. A getter never passes on a value that
 * does not fit: it returns the caller's default and logs the key.
 */
#include "StorageFixture.h"
#include "engine/storage/StorageServices.h"

namespace {

class PreferencesTest : public StorageTest {
public:
    eng::Preferences& prefs = eng::StorageServices::Prefs();
};

TEST_F(PreferencesTest, ValuesAreKeptByKeyInOneFileAndReadBackByANewReader) {
    EXPECT_FALSE(prefs.HasKey("PlayedTime"));
    EXPECT_EQ(prefs.GetInt("PlayedTime"), 0);
    EXPECT_EQ(prefs.GetInt("PlayedTime", 30), 30);

    ASSERT_TRUE(prefs.SetInt("Skin_Unlock_red", 1));
    ASSERT_TRUE(prefs.SetInt("PlayedTime", 125));
    // A second write to the same key replaces the first, so 185 is read back below, not 125.
    ASSERT_TRUE(prefs.SetInt("PlayedTime", 185));
    ASSERT_TRUE(prefs.SetFloat("volume", 0.25f));
    ASSERT_TRUE(prefs.SetString("name", "Brenn"));

    eng::Preferences fresh;  // nothing held in memory: every read goes to the file
    EXPECT_TRUE(fresh.HasKey("Skin_Unlock_red"));
    EXPECT_EQ(fresh.GetInt("Skin_Unlock_red"), 1);
    EXPECT_EQ(fresh.GetInt("PlayedTime"), 185);
    // 0.25 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(fresh.GetFloat("volume"), 0.25f);
    EXPECT_EQ(fresh.GetString("name"), "Brenn");
    // The file, and its last good copy from before the last write.
    EXPECT_EQ(Entries(), (std::vector<std::string>{eng::Preferences::kFileName, "Preferences.json.bak"}));
}

// A damaged preferences file costs only its last write: the unlocks and the
// played time saved before it come back.
TEST_F(PreferencesTest, ADamagedFileGivesBackItsLastGoodCopy) {
    ASSERT_TRUE(prefs.SetInt("Skin_Unlock_red", 1));
    ASSERT_TRUE(prefs.SetInt("PlayedTime", 125));
    ASSERT_TRUE(prefs.SetInt("PlayedTime", 185));  // the write that is lost
    // The text breaks off inside the number, so the 18 must not be taken for a value; the copy
    // still holds 125.
    WriteData(eng::Preferences::kFileName, "{\"PlayedTime\": 18");
    eng::Preferences fresh;
    EXPECT_EQ(fresh.GetInt("Skin_Unlock_red"), 1);
    EXPECT_EQ(fresh.GetInt("PlayedTime"), 125);
    EXPECT_TRUE(
        Logged(eng::LogLevel::Error, "its last good copy Preferences.json.bak is loaded in its place"));
}

TEST_F(PreferencesTest, AKeyHoldingAnotherTypeReadsAsTheDefault) {
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; -2147483649 is one below
    // the smallest int. Neither may be wrapped or clamped.
    WriteData(eng::Preferences::kFileName,
              R"({"text": "12", "real": 1.5, "big": 4294967296, "negative": -2147483649, "flag": true})");
    const char* keys[] = {"text", "real", "big", "negative", "flag"};
    for (const char* key : keys) {
        // The key counts as present even though its value cannot be read as an int.
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetInt(key, -1), -1) << key;
    }
    EXPECT_EQ(prefs.GetString("real", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("text", 2.0f), 2.0f);
    EXPECT_TRUE(Logged(eng::LogLevel::Error, R"(Preference "big" holds 4294967296, not an integer)"));
    EXPECT_TRUE(Logged(eng::LogLevel::Error, R"(Preference "real" holds 1.5, not a text)"));
    EXPECT_TRUE(Logged(eng::LogLevel::Error, R"(Preference "text" holds "12", not a number)"));
}

TEST_F(PreferencesTest, AFloatPastItsRangeReadsAsTheDefaultWithALogLine) {
    // Both are valid doubles, but a float ends near 3.4e38 in either direction.
    WriteData(eng::Preferences::kFileName, R"({"volume": 1e39, "far": -1e300})");
    EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetFloat("far", 0.5f), 0.5f);
    EXPECT_TRUE(
        Logged(eng::LogLevel::Error, R"(Preference "volume" holds 1e+39, not a number the game can use)"));
}

}  // namespace
