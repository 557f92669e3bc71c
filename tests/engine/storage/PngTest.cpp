#include "StorageFixture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Png.h"

namespace {

using eng::Png;

eng::RgbaImage Sample() {
    eng::RgbaImage image;
    image.width = 3;
    image.height = 2;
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
    eng::RgbaImage wrong = Sample();
    wrong.pixels.pop_back();
    EXPECT_TRUE(Png::Encode(wrong).empty());
}

}  // namespace
