/*
 * Checks that Png turns an RGBA picture into file bytes and back without loss, and that it refuses
 * bad input on both sides. Encode answers a malformed picture with an empty vector, and Decode
 * answers bad bytes with an empty result and exactly one error line.
 */
#include "StorageFixture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Png.h"

namespace {

using eng::Png;

eng::RgbaImage Sample() {
    eng::RgbaImage image;
    image.width = 3;
    image.height = 2;
    // No two pixels are alike, so swapped rows or channels would show. The last pixel, i = 5, is
    // {200, 55, 7, 250}, and no value passes 255.
    for (int i = 0; i < 6; ++i) {
        uint8_t c = static_cast<uint8_t>(i * 40);
        image.pixels.insert(image.pixels.end(),
                            {c, static_cast<uint8_t>(255 - c), 7, static_cast<uint8_t>(i * 50)});
    }
    return image;
}

class PngTest : public StorageTest {};

TEST_F(PngTest, PicturesRoundTripThroughAFileOfTheDataFolder) {
    const eng::RgbaImage image = Sample();
    std::vector<uint8_t> png = Png::Encode(image);
    ASSERT_FALSE(png.empty());
    ASSERT_TRUE(eng::Files::CreateDirectory("pictures"));
    ASSERT_TRUE(eng::Files::WriteBytes({"pictures", "shot.png"}, png));

    auto bytes = eng::Files::ReadBytes({"pictures", "shot.png"});
    ASSERT_TRUE(bytes);
    auto back = Png::Decode(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels) << "rows stay top first, alpha kept";
}

TEST_F(PngTest, BytesThatAreNotAPngAreRefused) {
    std::vector<uint8_t> png = Png::Encode(Sample());
    // Nothing at all, plain text, the start of a JPEG, and a real PNG cut in half, whose opening
    // bytes are still right.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'g', 'a', 'r', 'b', 'a', 'g', 'e', '!', '!'},
        {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F'},
        std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
    };
    for (const auto& bytes : cases) {
        log.Clear();
        EXPECT_FALSE(Png::Decode(bytes)) << bytes.size();
        EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
    }
    // A second chunk that claims 2.3 GB in a file of 70 bytes is refused before anything is
    // sized by it (the decoder would reserve that much first).
    const std::vector<uint8_t> claimsTooMuch = {
        0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n', 0,   0,   0,   0x0d, 'I',  'H',  'D',
        'R',  0,    0,    0,    2,    0,    0,    0,    2,   8,   4,   0,    0,    0,    0xd8,
        0xbf, 0xc5, 0xaf, 0x89, 0x50, 0x4e, 0x47, 'I',  'D', 'A', 'T', 0x78, 0x9c, 0x63, 0x60,
        0x38, 0x66, 0x73, 0,    0,    0,    0,    'I',  'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    log.Clear();
    EXPECT_FALSE(Png::Decode(claimsTooMuch));
    // This has to stop the test on failure, since the next line reads element 0 of the list.
    ASSERT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Lines(eng::LogLevel::Error)[0].find("runs past its end"), std::string::npos);

    eng::RgbaImage wrong = Sample();
    // A 3 by 2 picture needs 3 * 2 * 4 = 24 bytes; with 23 the size no longer matches the pixels.
    wrong.pixels.pop_back();
    EXPECT_TRUE(Png::Encode(wrong).empty());
}

}  // namespace
