// The UI pass on a real GL context (SDL's offscreen driver, Mesa): pixels
// read back where images, a mask and a label are drawn. Skipped when no GL
// 3.3 context can be made on this machine.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/render/GlUiPass.h"
#include "engine/ui/Font.h"
#include "engine/ui/FreeTypeGlyphs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiFixture.h"
#include "support/OffscreenGl.h"

namespace {

constexpr int kSize = 256;

class UiPassScreenshot : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({kSize, kSize});
        context = SharedOffscreenGl<kSize, kSize>().context;
        if (!SharedOffscreenGl<kSize, kSize>().MakeCurrent())
            GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        // Draw into a framebuffer of our own, so the result does not hang on the window system.
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        ASSERT_TRUE(pass.Init());
    }
    void TearDown() override {
        if (context) {
            pass.Shutdown();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(2, buffers);
        }
        UiTest::TearDown();
    }

    // Lays out, clears to black and draws the UI; pixels rows from the bottom.
    void Draw() {
        Frame();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        pass.Draw(kSize, kSize);
        pixels.assign(kSize * kSize * 4, 0);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glm::ivec4 At(int x, int y) const {
        const uint8_t* p = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    eng::Image* Box(const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                    eng::GameObject* parent = nullptr) {
        auto* image = Node(name, pos, size, parent)->gameObject()->AddComponent<eng::Image>();
        image->SetColor(color);
        return image;
    }

    SDL_GLContext context = nullptr;
    GLuint fbo = 0, buffers[2] = {0, 0};
    eng::GlUiPass pass;
    std::vector<uint8_t> pixels;
};

TEST_F(UiPassScreenshot, ImagesMasksAndLabelsReachThePixels) {
    // Screen centre is (128, 128); the canvas is in screen pixels.
    Box("Red", {-96, 96}, {48, 48}, {1, 0, 0, 1});  // 8..56 x 200..248
    eng::Image* half = Box("HalfRing", {96, 96}, {48, 48}, {0, 0, 1, 1});
    half->type = eng::ImageType::Filled;
    half->fillMethod = eng::FillMethod::Horizontal;
    half->SetFillAmount(0.5f);                                           // 200..224 x 200..248
    eng::Image* window = Box("Window", {0, 0}, {64, 64}, {1, 1, 1, 1});  // 96..160
    window->gameObject()->AddComponent<eng::Mask>()->showMaskGraphic = false;
    Box("Green", {0, 0}, {200, 20}, {0, 1, 0, 1}, window->gameObject());
    eng::Image* dim = Box("Dim", {0, 0}, {120, 120}, {1, 1, 0, 0.5f}, window->gameObject());  // 68..188
    dim->drawOutsideMask = true;

    eng::UiSystem::Get().SetGlyphSource(std::make_shared<eng::FreeTypeGlyphs>());
    WriteAsset("Resources/Fonts/Cjk.json", R"({"type": "Font", "fields": {"family": "Noto Sans CJK JP"}})");
    auto* label =
        Node("Label", {0, -96}, {240, 48})->gameObject()->AddComponent<eng::Label>();  // 8..248 x 8..56
    label->font = eng::Resources::Load<eng::Font>("Fonts/Cjk");
    label->fontSize = 32;
    label->SetText("日本語 한국어");

    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    Draw();

    EXPECT_EQ(At(30, 224), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(210, 224), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(At(235, 224), glm::ivec4(0, 0, 0, 255));    // past the fill amount
    EXPECT_EQ(At(128, 128), glm::ivec4(0, 255, 0, 255));  // inside the mask
    // The green bar is cut at the mask's edge; the dimmer shows only outside it.
    EXPECT_NEAR(At(170, 128).x, 128, 2);
    EXPECT_NEAR(At(170, 128).y, 128, 2);
    EXPECT_EQ(At(170, 128).z, 0);
    EXPECT_EQ(At(128, 150), glm::ivec4(0, 0, 0, 255));  // in the mask, no dimmer, no green
    int lit = 0;
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 248; ++x) lit += At(x, y).x > 128 ? 1 : 0;
    EXPECT_GT(lit, 200) << "the label's glyphs";

    // State the 3D frame had is left as it was.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
