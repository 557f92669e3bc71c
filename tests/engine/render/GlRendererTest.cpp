// The 3D renderer on a real GL context (SDL's offscreen driver on Mesa):
// pixels of a drawn frame, of a camera's render target and of a written
// screenshot. Skipped when no GL 3.3 context can be made on this machine.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/storage/Png.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// One hidden window and context for the whole run, never torn down, with
// Mesa's rasteriser single-threaded: an unloaded driver's thread storage
// would otherwise read as leaks at exit. The driver's start-up allocations
// are not ours to free.
struct SharedGl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

const SharedGl& Shared() {
    static SharedGl gl = [] {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler driverAllocations;
#endif
        SharedGl made;
        setenv("LP_NUM_THREADS", "0", 0);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return made;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        made.window = SDL_CreateWindow("3d", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (made.window) made.context = SDL_GL_CreateContext(made.window);
        return made;
    }();
    return gl;
}

class GlRendererTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        context = Shared().context;
        if (context == nullptr) GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        SDL_GL_MakeCurrent(Shared().window, context);
        renderer = std::make_unique<eng::GlRenderer>();
        ASSERT_TRUE(renderer->Init());
        camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
        camera->gameObject()->SetTag("MainCamera");
        camera->backgroundColor = {0, 0, 1, 1};
        camera->fogDensity = 0;
    }
    void TearDown() override {
        renderer.reset();
        EngineTest::TearDown();
    }

    // An unlit box, so its pixels carry exactly its colour.
    void Box(glm::vec3 at, glm::vec4 color, float size = 1, int layer = 0) {
        auto* go = eng::GameObject::Create("Box");
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box(glm::vec3(size)));
        auto* m = eng::Material::Create("Flat");
        m->shading = eng::ShadingModel::Unlit;
        m->color = color;
        go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(m);
    }

    // Draws a frame, writes it as a screenshot and reads the picture back (rows from the top).
    eng::RgbaImage Shoot() {
        Frame();
        renderer->DrawFrame(kWidth, kHeight);
        auto path = TempDir() / "frame.png";
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto image = eng::Png::Decode(bytes);
        return image ? *image : eng::RgbaImage{};
    }
    static glm::ivec3 At(const eng::RgbaImage& image, int x, int y) {
        const uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
        return {p[0], p[1], p[2]};
    }

    SDL_GLContext context = nullptr;
    std::unique_ptr<eng::GlRenderer> renderer;
    eng::Camera* camera = nullptr;
};

TEST_F(GlRendererTest, DrawsWhatTheCameraSeesTheRightWayRound) {
    Box({0, 0, 6}, {1, 0, 0, 1}, 2);     // centre
    Box({3, 0, 8}, {0, 1, 0, 1}, 1);     // to the camera's right
    Box({0, 2.2f, 8}, {1, 1, 0, 1}, 1);  // above
    eng::RgbaImage shot = Shoot();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_EQ(At(shot, kWidth / 2, kHeight / 2), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(shot, 2, 2), glm::ivec3(0, 0, 255));  // the sky
    glm::vec3 right = camera->WorldToScreenPoint({3, 0, 8});
    EXPECT_GT(right.x, kWidth / 2);
    EXPECT_EQ(At(shot, static_cast<int>(right.x), kHeight - 1 - static_cast<int>(right.y)),
              glm::ivec3(0, 255, 0));
    glm::vec3 above = camera->WorldToScreenPoint({0, 2.2f, 8});
    EXPECT_GT(above.y, kHeight / 2);
    EXPECT_EQ(At(shot, static_cast<int>(above.x), kHeight - 1 - static_cast<int>(above.y)),
              glm::ivec3(255, 255, 0));
}

TEST_F(GlRendererTest, ATextureCameraDrawsItsLayerIntoItsTargetTopRowFirst) {
    const int previewLayer = 9;
    camera->cullingMask = ~(1u << previewLayer);
    Box({100, 0.8f, 5}, {1, 0, 1, 1}, 1, previewLayer);  // upper half of the preview
    auto* preview = eng::GameObject::Create("Preview")->AddComponent<eng::Camera>();
    preview->transform()->SetPosition({100, 0, 0});
    preview->cullingMask = 1u << previewLayer;
    preview->backgroundColor = {0, 0, 0, 1};
    eng::Texture* target = eng::Texture::CreateRenderTarget(64, 64);
    preview->targetTexture = target;
    eng::RgbaImage shot = Shoot();
    EXPECT_EQ(At(shot, kWidth / 2, kHeight / 2), glm::ivec3(0, 0, 255));  // the main view misses it
    ASSERT_NE(target->gpuHandle, 0u);
    std::vector<uint8_t> pixels(64 * 64 * 4);
    glBindTexture(GL_TEXTURE_2D, target->gpuHandle);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto texel = [&](int x, int row) {
        const uint8_t* p = &pixels[static_cast<size_t>((row * 64 + x) * 4)];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    glm::vec3 s = preview->WorldToScreenPoint({100, 0.8f, 5});
    int row = 63 - static_cast<int>(s.y);  // from the top
    EXPECT_LT(row, 32);
    EXPECT_EQ(texel(static_cast<int>(s.x), row), glm::ivec3(255, 0, 255));
    EXPECT_EQ(texel(static_cast<int>(s.x), 63 - row), glm::ivec3(0, 0, 0));
}

TEST_F(GlRendererTest, AScreenshotThatCannotBeWrittenFails) {
    Frame();
    renderer->DrawFrame(kWidth, kHeight);
    eng::Log::SetEchoToStderr(false);
    EXPECT_FALSE(renderer->SaveScreenshot((TempDir() / "missing-folder" / "x" / "shot.png").string()));
    eng::Log::SetEchoToStderr(true);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
}

}  // namespace
