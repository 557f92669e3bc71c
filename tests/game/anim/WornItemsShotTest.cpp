// Checks kitshot's pictures of the default body (ctest kitshot_worn_items
// draws them under Xvfb into the folder in WORN_ITEMS_SHOTS): the body alone,
// then with the straw hat, the pink coat and the cutlass, one each. What each
// item adds to the picture must sit at its place on the body. Then a cutlass
// swing in the same pose with and without its frames played: what the
// played frames add is the blade's trail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/Png.h"

namespace {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive pixel bounds
    long count = 0;
    double cx = 0, cy = 0;  // centre of the marked pixels
};

class WornItemsShot : public ::testing::Test {
public:
    void SetUp() override {
        const char* dir = std::getenv("WORN_ITEMS_SHOTS");
        if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "no pictures to check (WORN_ITEMS_SHOTS unset)";
        folder = dir;
        body = Load("body");
    }

    eng::RgbaImage Load(const std::string& name) {
        std::ifstream in(folder + "/" + name + ".png", std::ios::binary);
        EXPECT_TRUE(in) << name;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = eng::Png::Decode(bytes);
        EXPECT_TRUE(decoded.has_value()) << name;
        return decoded.value_or(eng::RgbaImage{});
    }

    static bool Sky(const uint8_t* p) { return p[2] > p[0] + 40 && p[2] > 150 && p[1] > 150; }
    static bool Grass(const uint8_t* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

    // The pixels that differ from the bare body's picture, or (with `other`
    // null) the body's own silhouette against sky and grass.
    Box Marked(const eng::RgbaImage& image, const eng::RgbaImage* other) const {
        Box box;
        if (image.width != body.width || image.height != body.height) return box;
        if (other != nullptr && (other->width != image.width || other->height != image.height)) return box;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const size_t i = static_cast<size_t>((y * image.width + x) * 4);
                const uint8_t* p = &image.pixels[i];
                bool mark;
                if (other == nullptr) {
                    mark = !Sky(p) && !Grass(p) && y < image.height * 3 / 4;
                } else {
                    const uint8_t* q = &other->pixels[i];
                    mark = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
                }
                if (!mark) continue;
                box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
                box.cx += x, box.cy += y, ++box.count;
            }
        if (box.count > 0) box.cx /= static_cast<double>(box.count), box.cy /= static_cast<double>(box.count);
        return box;
    }

    std::string folder;
    eng::RgbaImage body;
};

TEST_F(WornItemsShot, HatCoatAndSwordEachShowAtTheirPlace) {
    const Box figure = Marked(body, nullptr);
    ASSERT_GT(figure.count, 1000) << "the body is in the picture";
    const double height = figure.y1 - figure.y0;
    const eng::RgbaImage hatShot = Load("hat"), coatShot = Load("coat"), swordShot = Load("sword");
    const Box hat = Marked(hatShot, &body), coat = Marked(coatShot, &body), sword = Marked(swordShot, &body);
    ASSERT_GT(hat.count, 200);
    ASSERT_GT(coat.count, 200);
    ASSERT_GT(sword.count, 50);

    // The hat sits on the top of the head: it rises above the bare head and
    // stays within the top quarter of the figure.
    EXPECT_LT(hat.y0, figure.y0);
    EXPECT_LT(hat.cy, figure.y0 + height * 0.25);
    // The coat covers the chest: below the head, above the knees, centred on the body.
    EXPECT_GT(coat.cy, figure.y0 + height * 0.3);
    EXPECT_LT(coat.cy, figure.y0 + height * 0.65);
    EXPECT_NEAR(coat.cx, (figure.x0 + figure.x1) / 2.0, (figure.x1 - figure.x0) * 0.2);
    // The sword hangs in the right hand, at the side of the body below the chest.
    EXPECT_GT(sword.cy, coat.cy);
    EXPECT_GT(std::abs(sword.cx - (figure.x0 + figure.x1) / 2.0), (figure.x1 - figure.x0) * 0.25);
    EXPECT_GT(hat.cy + height * 0.2, figure.y0) << "the hat is on the figure, not floating above it";
}

TEST_F(WornItemsShot, TheSwingsTrailIsAPaleWarmBandBesideTheBlade) {
    const eng::RgbaImage posed = Load("swing-0"), played = Load("swing-0.3");
    const Box trail = Marked(played, &posed);
    ASSERT_GT(trail.count, 300) << "the played swing shows a trail";
    // Pale and warm: light, and adding more red than blue to what lies behind.
    double light = 0, warm = 0;
    const Box figure = Marked(posed, nullptr);
    for (int y = trail.y0; y <= trail.y1; ++y)
        for (int x = trail.x0; x <= trail.x1; ++x) {
            const size_t i = static_cast<size_t>((y * played.width + x) * 4);
            const uint8_t *p = &played.pixels[i], *q = &posed.pixels[i];
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <= 30) continue;
            light += (p[0] + p[1] + p[2]) / 3.0 > 170 ? 1 : 0;
            warm += p[0] - q[0] >= p[2] - q[2] ? 1 : 0;
        }
    EXPECT_GT(light / static_cast<double>(trail.count), 0.8);
    EXPECT_GT(warm / static_cast<double>(trail.count), 0.7);
    // Beside the fighter at the blade's height, not across the whole picture.
    EXPECT_LT(trail.x1 - trail.x0, (figure.x1 - figure.x0) * 2);
    EXPECT_LT(trail.cy, figure.y1);
    EXPECT_GT(trail.cy, figure.y0);
}

}  // namespace
