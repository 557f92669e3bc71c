// Checks the picture `isles --screenshot` took of the test scene in
// shot-assets (run by the "screenshot" test under Xvfb, which names the file
// in ISLES_SHOT): terrain, the capsule hero, a label per language and the
// filled bar show where the scene puts them, and the spinning sword leaves
// its trail round the circle it turns on. Skipped without a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/storage/Png.h"

namespace {

struct Region {
    int x0, y0, x1, y1;  // pixels, rows from the top, end exclusive
};

class IslesScreenshot : public ::testing::Test {
public:
    void SetUp() override {
        const char* path = std::getenv("ISLES_SHOT");
        if (path == nullptr || *path == '\0') GTEST_SKIP() << "no screenshot to check (ISLES_SHOT unset)";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = eng::Png::Decode(bytes);
        ASSERT_TRUE(decoded.has_value());
        image = *decoded;
        ASSERT_EQ(image.width, 540);
        ASSERT_EQ(image.height, 960);
    }
    int Count(Region r, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
    static int Area(Region r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }
    eng::RgbaImage image;
};

TEST_F(IslesScreenshot, ShowsTerrainHeroLabelsAndTheFilledBar) {
    auto grass = [](int r, int g, int b) { return g > r + 20 && g > b + 20; };
    auto hero = [](int r, int g, int b) { return r > 140 && g < 110 && b < 110; };
    auto text = [](int r, int g, int b) { return r > 190 && g > 190 && b > 190; };
    auto orange = [](int r, int g, int b) { return r > 200 && g > 110 && g < 190 && b < 80; };
    auto navy = [](int r, int g, int b) { return r < 60 && g < 70 && b > 40 && b < 110; };
    auto sky = [](int r, int, int b) { return b > r + 40 && b > 150; };

    Region ground{200, 600, 340, 700};
    EXPECT_GT(Count(ground, grass), Area(ground) * 9 / 10) << "terrain";
    Region body{262, 385, 278, 420};
    EXPECT_GT(Count(body, hero), Area(body) * 9 / 10) << "capsule";
    Region top{420, 0, 540, 24};
    EXPECT_GT(Count(top, sky), Area(top) / 2) << "sky";
    const char* languages[] = {"English", "Española", "日本人", "한국어", "Português", "Tiếng Việt"};
    for (int i = 0; i < 6; ++i) {
        Region label{16, 12 + 40 * i, 246, 48 + 40 * i};
        EXPECT_GT(Count(label, text), 15) << languages[i];
    }
    // 60 % of the bar is filled; the rest shows the bar's dark back.
    Region filled{80, 908, 300, 932};
    Region empty{330, 908, 460, 932};
    EXPECT_GT(Count(filled, orange), Area(filled) * 9 / 10) << "filled part";
    EXPECT_GT(Count(empty, navy), Area(empty) * 9 / 10) << "empty part";
}

// The sword turns once every 0.6 s whatever the frame rate, so where it is
// in the picture varies; its trail (a quarter second of path, over 140
// degrees of the turn) always lies somewhere on the circle. A trail that did
// not keep its world path would be a point at the tip and show nothing.
TEST_F(IslesScreenshot, TheSpinningSwordLeavesATrailRoundItsCircle) {
    auto cream = [](int r, int g, int b) { return r > 215 && g > 215 && b > 180; };
    Region circle{290, 440, 500, 590};
    EXPECT_GT(Count(circle, cream), 400) << "trail";
}

}  // namespace
