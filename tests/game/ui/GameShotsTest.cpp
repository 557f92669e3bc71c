// Checks the pictures `isles --screenshot` took of the game at 1280x720 (run
// by the "isles_loading_and_play_shots" test under Xvfb, which names them in
// ISLES_LOADING_SHOT and ISLES_PLAY_SHOT): the loading screen shows its bar
// and label, and the first moments of play show the island, the player, the
// stick, the skill and weapon buttons and both bars where the HUD puts them.
// Skipped without the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/storage/Png.h"

namespace {

struct Region {
    int x0, y0, x1, y1;  // pixels, rows from the top, end exclusive
};
using Pixel = std::function<bool(int, int, int)>;

class GameShots : public ::testing::Test {
public:
    bool Load(const char* variable) {
        const char* path = std::getenv(variable);
        if (path == nullptr || *path == '\0') return false;
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in) << path;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = eng::Png::Decode(bytes);
        EXPECT_TRUE(decoded.has_value()) << path;
        if (!decoded) return false;
        image = *decoded;
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
        return image.width == 1280 && image.height == 720;
    }
    int Count(Region r, const Pixel& test) const {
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

const Pixel kCream = [](int r, int g, int b) { return r > 200 && g > 190 && b > 150; };
const Pixel kDark = [](int r, int g, int b) { return r < 70 && g < 90 && b < 130; };
const Pixel kOrange = [](int r, int g, int b) { return r > 200 && g > 100 && g < 190 && b < 90; };

TEST_F(GameShots, TheLoadingScreenShowsItsBarAndLabel) {
    if (!Load("ISLES_LOADING_SHOT")) GTEST_SKIP() << "no loading screenshot (ISLES_LOADING_SHOT unset)";
    // The bar's dark track across the lower middle, its fill starting at the left end.
    Region track{420, 612, 1000, 636};
    EXPECT_GT(Count(track, kDark), Area(track) * 8 / 10) << "the bar";
    Region start{264, 614, 274, 634};
    EXPECT_GT(Count(start, kOrange), 0) << "the filled start of the bar";
    // "Loading n%..." in cream above it.
    Region label{500, 556, 780, 594};
    EXPECT_GT(Count(label, kCream), 300) << "the label";
    // The title over the art.
    Region title{440, 40, 840, 150};
    EXPECT_GT(Count(title, kCream), 2000) << "the title";
}

TEST_F(GameShots, TheFirstMomentsOfPlayShowTheIslandThePlayerTheHudControlsAndTheBars) {
    if (!Load("ISLES_PLAY_SHOT")) GTEST_SKIP() << "no play screenshot (ISLES_PLAY_SHOT unset)";
    // The island fills the middle band: grass, paths, houses; never the loading art's sky.
    const Pixel ground = [](int r, int g, int b) {
        return (g > b + 15 && g > 80) || (r > g && g > b && r > 120);
    };
    Region middle{300, 420, 980, 560};
    EXPECT_GT(Count(middle, ground), Area(middle) / 3) << "the island";
    // The stick's white handle in the lower left.
    Region handle{170, 520, 210, 560};
    EXPECT_GT(Count(handle, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
              Area(handle) * 8 / 10)
        << "the stick";
    // The attack button's light rim and the skill buttons' dark faces on the right.
    Region rim{1110, 487, 1150, 493};
    EXPECT_GT(Count(rim, kCream), Area(rim) / 2) << "the attack button";
    // A fresh player's fighting style carries a skill after its normal attack
    // (locked at first): its button's dark face sits in the first skill slot.
    Region skill{920, 555, 970, 585};
    EXPECT_GT(Count(skill, kDark), Area(skill) / 2) << "the style's first skill";
    // The weapon buttons' dark faces along the bottom: the fighting style's
    // only, since a fresh player owns no sword and no fruit yet.
    Region fighting{424, 614, 444, 624};
    EXPECT_GT(Count(fighting, kDark) + Count(fighting, kCream), Area(fighting) / 2) << "the fighting button";
    Region sword{520, 614, 540, 624};
    EXPECT_LT(Count(sword, kDark), Area(sword) / 4) << "no sword button";
    // The hero on the village square in the middle: dark hair, clothes and
    // boots or a red shirt, where the square's path and pad are light.
    const Pixel hero = [](int r, int g, int b) { return r + g + b < 260 || (r > 2 * g && r > 120); };
    Region player{600, 330, 680, 470};
    EXPECT_GT(Count(player, hero), Area(player) / 5) << "the player";
    // The health bar red and the mana bar blue at the top left, a banner's
    // room below the top while ads show (90 px on this screen, a tablet's).
    Region health{108, 112, 190, 128};
    EXPECT_GT(Count(health, [](int r, int g, int b) { return r > 180 && g < 100 && b < 100; }),
              Area(health) * 6 / 10)
        << "the health bar";
    Region mana{108, 143, 190, 154};
    EXPECT_GT(Count(mana, [](int r, int g, int b) { return b > 180 && r < 110 && g > 90; }),
              Area(mana) * 6 / 10)
        << "the mana bar";
}

}  // namespace
