// The simulated services' screens drawn by the game's UI pass on a real GL
// context (SDL's offscreen driver), at the game's 1280x720, and written as
// pictures to look at (ISLES_TEST_TMP/sdk-shots/*.png): the rewarded test ad
// counting down and then with its close button, the banner strip, the
// consent and review dialogs and the Development panel. Skipped when no GL
// 3.3 context can be made.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <fstream>

#include "engine/device/DeviceServices.h"
#include "engine/render/GlUiPass.h"
#include "engine/sdk/SdkPanel.h"
#include "engine/storage/Png.h"
#include "engine/ui/FreeTypeGlyphs.h"
#include "support/OffscreenGl.h"
#include "support/SdkFixture.h"

namespace {

// The framebuffer, the reported screen and the read-back share this size. The pixel positions and
// the tap targets in the tests count on it.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Draws into a framebuffer of its own on the shared context. Shot renders and saves a picture and
// leaves its pixels behind for At, so a test takes a shot first and samples colours afterwards.
class SdkShots : public SdkTest {
public:
    void SetUp() override {
        SdkTest::SetUp();
        context = SharedOffscreenGl<kWidth, kHeight>().context;
        // This has to come before the first GL call, which needs a current context. The skip
        // returns from SetUp at once, so nothing below it is created.
        if (!SharedOffscreenGl<kWidth, kHeight>().MakeCurrent())
            GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        ASSERT_TRUE(pass.Init());
        eng::UiSystem::Get().SetGlyphSource(std::make_shared<eng::FreeTypeGlyphs>());
        auto device = std::make_shared<eng::FixedDeviceInfo>();
        // The device reports the framebuffer's own size, so that screens laid out from the
        // device's figures land on the pixels that At reads.
        device->screen = {kWidth, kHeight, 160};
        eng::DeviceServices::SetInfo(device);
        shots =
            std::filesystem::path(std::getenv("ISLES_TEST_TMP") ? std::getenv("ISLES_TEST_TMP") : "/tmp") /
            "sdk-shots";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        // The device info is set through a static call and would otherwise stay in force for the
        // next test.
        eng::DeviceServices::SetInfo(nullptr);
        eng::SdkPanel::SetEnabled(false);
        // TearDown runs after a skipped SetUp too, and without a context there are no GL objects
        // to release.
        if (context) {
            pass.Shutdown();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &color);
        }
        SdkTest::TearDown();
    }

    // Draws the UI over a sea-blue backdrop (where the game would be) and writes the picture.
    void Shot(const std::string& name) {
        // Steps the engine once so that the picture shows what changed since the last frame. Each
        // shot therefore also moves a countdown on by one frame.
        Frame();
        glClearColor(0.36f, 0.62f, 0.78f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        pass.Draw(kWidth, kHeight);
        // Four bytes a pixel, 3,686,400 in all. The cast makes the multiplication run in size_t.
        pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        eng::RgbaImage image{kWidth, kHeight, {}};
        image.pixels.resize(pixels.size());
        const size_t row = static_cast<size_t>(kWidth) * 4;
        // GL returns the bottom row first, while the picture starts at the top, so row 0 is copied
        // from row 719. Only the image is flipped; pixels stays in GL's order.
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&pixels[static_cast<size_t>(kHeight - 1 - y) * row], row,
                        &image.pixels[static_cast<size_t>(y) * row]);
        const std::vector<uint8_t> png = eng::Png::Encode(image);
        std::ofstream(shots / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // A pixel of the last shot, from the top left.
    glm::ivec3 At(int x, int y) const {
        // Turns y over to match GL's row order: At(300, 360) reads row 359, at byte (359 * 1280 +
        // 300) * 4 = 1,839,280. It needs an earlier Shot, since pixels is empty until then.
        const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Allows each channel to be off by up to 6, so a red of 246 still passes for the card's 252.
    // The backdrop's red, about 92, is far outside that.
    static bool Near(glm::ivec3 a, glm::ivec3 b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(6)));
    }

    SDL_GLContext context = nullptr;
    GLuint fbo = 0, color = 0;
    eng::GlUiPass pass;
    // The last shot as RGBA, bottom row first.
    std::vector<uint8_t> pixels;
    std::filesystem::path shots;
};

// The palette's accent (the close button) and card colours.
const glm::ivec3 kAccent{242, 140, 51};
const glm::ivec3 kCard{252, 242, 219};

TEST_F(SdkShots, TheRewardedTestAdCountsDownThenOffersItsClose) {
    eng::SdkProfile p;
    p.networkB.initLatencySeconds = {0, 0};
    p.networkB.rewarded.loadLatencySeconds = {0, 0};
    // Short enough to sit through in frames, yet long enough for the first shot to fall well
    // inside the countdown.
    p.fullScreen.countdownSeconds = 2;
    eng::SdkDesktop::Install(p, 1);
    auto& b = eng::DeviceServices::AdsB();
    b.SetSdkKey("key");
    b.InitializeSdk();
    Frames(2);
    b.LoadRewardedAd("r");
    Frames(2);
    b.ShowRewardedAd("r", "", "");
    Shot("rewarded-countdown");
    EXPECT_TRUE(Near(At(300, 360), kCard)) << "the card at the centre";
    EXPECT_FALSE(Near(At(1092, 34), kAccent)) << "no close button yet";
    // At 1/64 s a frame this is about 2.19 s, past the two-second countdown.
    Frames(140);
    Shot("rewarded-close");
    EXPECT_TRUE(Near(At(1092, 34), kAccent)) << "the close button, top right";
    ASSERT_TRUE(driver->Tap("SdkTestAd/Close"));
    Shot("rewarded-closed");
    // The same pixel that showed the card must now show something else, which proves that the ad
    // is gone from the picture as well as from the UI tree.
    EXPECT_FALSE(Near(At(300, 360), kCard));
}

TEST_F(SdkShots, TheStripsDialogsAndPanelAreDrawn) {
    eng::SdkProfile p;
    p.networkB.initLatencySeconds = {0, 0};
    p.networkB.banner.loadLatencySeconds = {0, 0};
    p.consent.status = eng::ConsentService::ConsentStatus::Required;
    p.consent.updateLatencySeconds = {0, 0};
    eng::SdkDesktop::Install(p, 1);
    auto& b = eng::DeviceServices::AdsB();
    b.SetSdkKey("key");
    b.InitializeSdk();
    Frames(2);
    b.CreateBanner("b", eng::AdNetworkB::AdViewPosition::BottomCenter);
    b.SetBannerBackgroundColor("b", 1, 1, 1, 0);
    b.ShowBanner("b");
    Frames(3);
    Shot("banner");
    // Eight rows above the bottom edge, so a banner placed any higher would miss this pixel.
    EXPECT_TRUE(Near(At(490, kHeight - 8), {252, 214, 115})) << "the banner's ad at the bottom";

    // The form is requested from inside the update's callback, so the Required status has arrived
    // by the time the form call looks at it.
    eng::DeviceServices::Consent().Update(
        {}, [](auto) { eng::DeviceServices::Consent().LoadAndShowConsentFormIfRequired([](auto) {}); });
    Frames(3);
    Shot("consent");
    EXPECT_TRUE(Near(At(300, 360), kCard));
    // The form is answered before the review dialog is launched, and that dialog is dismissed
    // before the panel opens, so that each picture is of one screen.
    ASSERT_TRUE(driver->Tap("SdkConsent/Card/Consent"));

    eng::DeviceServices::Review().LaunchReviewFlow({"simulated"});
    ASSERT_TRUE(driver->Tap("SdkReview/Card/Star5"));
    Shot("review");
    ASSERT_TRUE(driver->Tap("SdkReview/Card/NotNow"));

    eng::SdkPanel::SetEnabled(true);
    eng::SdkPanel::Toggle();
    Shot("panel");
    EXPECT_TRUE(Near(At(20, 400), kCard));
}

}  // namespace
