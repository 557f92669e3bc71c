/*
 * Exercises FileHandler against a real folder on disk: text, JSON records and lists, and PNG
 * pictures are written, read back and compared. Each test starts from a fresh data folder nested
 * in a sandbox, and names resolve relative to that folder. Results are judged by return values, by
 * the captured log and, where the handler's own reading would prove too little, by opening the
 * file directly. Bad input is expected to end in an empty string, a default record, an empty list
 * or null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Sprite.h"
#include "game/framework/FileHandler.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// The defaults differ from every record the tests save, so a failed read can be told from a
// successful one. Visit supplies the JSON keys for both saving and loading.
struct Score {
    std::string name = "nobody";
    int points = -1;
    bool operator==(const Score&) const = default;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("points", points);
    }
};

// A data folder inside a sandbox folder, so escapes can be looked for beside it.
class FileHandlerTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        sandbox = TempDir() / "sandbox";
        data = sandbox / "data";
        UseFreshDataFolder(data);
    }
    // Reads the disk without going through FileHandler, so a check does not depend on the code
    // under test. A file that cannot be opened gives an empty string.
    std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path sandbox, data;
};

TEST_F(FileHandlerTest, TextRoundTripsAndAMissingFileReadsEmpty) {
    EXPECT_EQ(FileHandler::GetPath("notes.txt"), (data / "notes.txt").string());
    // A missing file is an ordinary case: it reads as empty, and the last check of this test
    // requires that no error was logged.
    EXPECT_EQ(FileHandler::ReadFile(FileHandler::GetPath("notes.txt")), "");
    EXPECT_TRUE(FileHandler::WriteFile(FileHandler::GetPath("notes.txt"), "first"));
    // The second write replaces the text rather than appending to it.
    EXPECT_TRUE(FileHandler::WriteFile(FileHandler::GetPath("notes.txt"), "second"));
    EXPECT_EQ(FileHandler::ReadFile(FileHandler::GetPath("notes.txt")), "second");
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(FileHandlerTest, NamesThatLeaveTheDataFolderAreRefused) {
    // With sub present, "sub/../../escaped.txt" would resolve on disk if it were let through, and
    // the nested write at the end has its parent folder.
    std::filesystem::create_directories(data / "sub");
    const std::string outside = (sandbox / "escaped.txt").string();
    // The third name would normalise to a place inside the folder, yet it is refused like the
    // others.
    const char* names[] = {"../escaped.txt", "sub/../../escaped.txt", "sub/../notes.txt", "/tmp/escaped.txt",
                           ""};
    for (const std::string name : names) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_EQ(FileHandler::GetPath(name), "");
        // The empty name is refused too, but no log message is required for it.
        if (!name.empty()) {
            EXPECT_TRUE(
                log.Contains("FileHandler: refused \"" + name + "\": outside the persistent data folder"));
        }
        EXPECT_FALSE(FileHandler::WriteFile(name, "x"));
        EXPECT_EQ(FileHandler::ReadFile(name), "");
        // The save reports nothing here, so the read stands in for it: had both calls accepted the
        // name, the result would be {"x", 1} instead of the defaults.
        FileHandler::SaveToJSON(Score{"x", 1}, name);
        EXPECT_EQ(FileHandler::ReadFromJSON<Score>(name), Score{});
    }
    // A full path outside the folder is refused too, even when it exists.
    std::ofstream(outside) << "secret";
    EXPECT_FALSE(FileHandler::WriteFile(outside, "x"));
    EXPECT_EQ(FileHandler::ReadFile(outside), "");
    // This path begins with the data folder's own path, so comparing prefixes without resolving
    // ".." would accept it.
    EXPECT_EQ(FileHandler::ReadFile((data / ".." / "escaped.txt").string()), "");
    // The old content shows that the refused write did not even truncate the file.
    EXPECT_EQ(Slurp(outside), "secret");
    EXPECT_FALSE(FileHandler::SavePicture(nullptr, "../shots", "a"));
    EXPECT_EQ(FileHandler::LoadPicture("shots", "../../escaped"), nullptr);
    // Nested names inside the folder are fine.
    EXPECT_TRUE(FileHandler::WriteFile(FileHandler::GetPath("sub/inner.txt"), "ok"));
    EXPECT_EQ(Slurp(data / "sub/inner.txt"), "ok");
}

TEST_F(FileHandlerTest, RecordsAndListsRoundTripAndEmptyTextGivesDefaults) {
    struct Case {
        const char* text;
        size_t listSize;
    } cases[] = {{"", 0}, {"{}", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FileHandler::WriteFile(FileHandler::GetPath("scores.json"), c.text);
        EXPECT_EQ(FileHandler::ReadFromJSON<Score>("scores.json"), Score{});
        // An object without a list in it counts as an empty list, just as empty text does.
        EXPECT_EQ(FileHandler::ReadListFromJSON<Score>("scores.json").size(), c.listSize);
    }
    EXPECT_TRUE(FileHandler::ReadListFromJSON<Score>("never-written.json").empty());

    FileHandler::SaveToJSON(Score{"ana", 7}, "best.json");
    EXPECT_EQ(FileHandler::ReadFromJSON<Score>("best.json"), (Score{"ana", 7}));

    const std::vector<Score> table = {{"ana", 7}, {"bo", 3}};
    FileHandler::SaveToJSON(table, "table.json");
    EXPECT_EQ(FileHandler::ReadListFromJSON<Score>("table.json"), table);
    const std::string saved = Slurp(data / "table.json");
    // A list is stored inside an object under the key Items, not as a bare array.
    EXPECT_NE(saved.find("\"Items\""), std::string::npos);
    EXPECT_NE(saved.find('\n'), std::string::npos) << "lists are written indented";
    EXPECT_TRUE(log.Contains((data / "table.json").string()));
}

TEST_F(FileHandlerTest, TextThatIsNotJsonGivesTheDefaultWithAnError) {
    FileHandler::WriteFile(FileHandler::GetPath("broken.json"), "{\"name\": ");
    EXPECT_EQ(FileHandler::ReadFromJSON<Score>("broken.json"), Score{});
    EXPECT_TRUE(FileHandler::ReadListFromJSON<Score>("broken.json").empty());
    const auto errors = log.Lines(eng::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Searching backwards from position 0 makes this a starts-with test; the parser's own wording
    // after the prefix is left open. The first error comes from the single-record read, which ran
    // before the list read.
    EXPECT_EQ(errors[0].rfind("FileHandler:ReadFromJSON: broken.json is not valid JSON: ", 0), 0u)
        << errors[0];
}

TEST_F(FileHandlerTest, PicturesRoundTripAsCentredSprites) {
    auto image = std::make_shared<eng::RgbaImage>();
    image->width = 3;
    image->height = 2;
    // Six RGBA pixels, 3 * 2 * 4 = 24 bytes. The second row has low, differing alpha values, so
    // dropping or premultiplying alpha would show up in the final comparison.
    image->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(FileHandler::LoadPicture("shots", "first"), nullptr);

    // The test never creates the shots folder, so the save has to; it also adds the .png ending to
    // the bare name.
    ASSERT_TRUE(FileHandler::SavePicture(eng::Texture::Create(image), "shots", "first"));
    EXPECT_TRUE(std::filesystem::exists(data / "shots/first.png"));
    EXPECT_TRUE(log.Contains((data / "shots/first.png").string()));

    eng::Sprite* sprite = FileHandler::LoadPicture("shots", "first");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->rect().width, 3);
    EXPECT_FLOAT_EQ(sprite->rect().height, 2);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pivot.y, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100);
    auto* texture = dynamic_cast<eng::Texture*>(sprite->texture());
    ASSERT_NE(texture, nullptr);
    // PNG is lossless, so the bytes must match exactly, including row and channel order.
    EXPECT_EQ(texture->image()->pixels, image->pixels);
}

}  // namespace
