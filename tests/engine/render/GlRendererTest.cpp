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

#include "engine/anim/MeshFilter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/Png.h"
#include "support/EngineFixture.h"
#include "support/OffscreenGl.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa keeps shader variants it builds while drawing where the leak checker
// cannot see them from the never-closed context; they are the driver's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\n";
}
#endif

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class GlRendererTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        context = SharedOffscreenGl<kWidth, kHeight>().context;
        if (!SharedOffscreenGl<kWidth, kHeight>().MakeCurrent())
            GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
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
    eng::GameObject* Box(glm::vec3 at, glm::vec4 color, float size = 1, int layer = 0) {
        auto* go = eng::GameObject::Create("Box");
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box(glm::vec3(size)));
        auto* m = eng::Material::Create("Flat");
        m->shading = eng::ShadingModel::Unlit;
        m->color = color;
        go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(m);
        return go;
    }

    // Draws a frame, writes it as a screenshot and reads the picture back (rows from the top).
    eng::RgbaImage Shoot() {
        Frame();
        renderer->DrawFrame(kWidth, kHeight);
        auto path = TempDir() / "frame.png";
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        // ISLES_KEEP_SHOTS=DIR keeps each picture there, named after its test, for a person to look at.
        if (const char* keep = std::getenv("ISLES_KEEP_SHOTS"); keep && *keep) {
            std::error_code ec;
            std::filesystem::copy_file(path,
                                       std::filesystem::path(keep) / (TempDir().filename().string() + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto image = eng::Png::Decode(bytes);
        return image ? *image : eng::RgbaImage{};
    }
    // The picture's pixel where a world point is drawn.
    glm::ivec3 AtWorld(const eng::RgbaImage& image, glm::vec3 world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return At(image, static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
    // How many pixels within `reach` of where a world point is drawn pass `test`.
    template <class Test>
    int CountNear(const eng::RgbaImage& image, glm::vec3 world, int reach, Test test) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        int cx = static_cast<int>(s.x), cy = kHeight - 1 - static_cast<int>(s.y), n = 0;
        for (int y = std::max(0, cy - reach); y <= std::min(kHeight - 1, cy + reach); ++y)
            for (int x = std::max(0, cx - reach); x <= std::min(kWidth - 1, cx + reach); ++x)
                n += test(At(image, x, y)) ? 1 : 0;
        return n;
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

// A sword on a pivot swung round in the camera's view, once a second, with a
// trail at its tip: the trail covers the arc the tip has just swept, in the
// world, and nothing ahead of the blade.
TEST_F(GlRendererTest, ASwordSwungInACircleLeavesItsTrailInTheWorld) {
    const glm::vec3 centre(0, 0, 8);
    const float reach = 2.5f;
    auto* pivot = eng::GameObject::Create("Swing");
    pivot->transform()->SetPosition(centre);
    auto* blade = Box(centre + glm::vec3(reach / 2, 0, 0), {1, 0, 0, 1}, 0.3f);
    blade->transform()->SetLocalScale({reach / 0.3f, 0.5f, 0.5f});
    blade->transform()->SetParent(pivot->transform(), true);
    auto* tip = eng::GameObject::Create("Tip");
    tip->transform()->SetParent(pivot->transform(), false);
    tip->transform()->SetLocalPosition({reach, 0, 0});
    auto* trail = tip->AddComponent<eng::TrailRenderer>();
    trail->time = 0.3f;
    trail->widthMultiplier = 0.5f;
    trail->widthCurve = eng::FloatCurve(1.0f);
    trail->colorGradient = eng::ColorGradient(glm::vec4(1, 1, 1, 1));
    const float turnsPerFrame = kFrame;
    int frames = 40;
    for (int f = 1; f < frames; ++f) {
        pivot->transform()->SetRotation(
            glm::angleAxis(6.2831853f * turnsPerFrame * static_cast<float>(f), glm::vec3(0, 0, 1)));
        Frame();
    }
    pivot->transform()->SetRotation(
        glm::angleAxis(6.2831853f * turnsPerFrame * static_cast<float>(frames), glm::vec3(0, 0, 1)));
    eng::RgbaImage shot = Shoot();
    const float now = 360.0f * turnsPerFrame * static_cast<float>(frames);
    auto onCircle = [&](float degrees) {
        float a = glm::radians(now + degrees);
        return centre + reach * 0.97f * glm::vec3(std::cos(a), std::sin(a), 0);
    };
    auto white = [](glm::ivec3 c) { return c.x > 200 && c.y > 200 && c.z > 200; };
    // The 0.3 s window sweeps 108 degrees behind the blade.
    for (float behind : {-15.0f, -45.0f, -75.0f, -100.0f})
        EXPECT_GT(CountNear(shot, onCircle(behind), 1, white), 4) << behind << " degrees behind";
    for (float ahead : {30.0f, 90.0f, 180.0f, -135.0f})
        EXPECT_EQ(CountNear(shot, onCircle(ahead), 1, white), 0) << ahead << " degrees ahead";
    EXPECT_EQ(AtWorld(shot, centre + pivot->transform()->rotation() * glm::vec3(reach / 2, 0, 0)),
              glm::ivec3(255, 0, 0));  // the blade itself
}

// An emitter flies across the view leaving world-space sparks; halfway it
// bursts. The burst stays where it went off while the emitter flies on, and
// the stream lies along the path behind it.
TEST_F(GlRendererTest, AParticleBurstFromAMovingEmitterStaysWhereItWentOff) {
    auto* go = eng::GameObject::Create("Bolt");
    go->transform()->SetPosition({-3, 0, 8});
    auto add = [&](glm::vec4 color, float speed, float rate, std::vector<eng::ParticleBurst> bursts) {
        auto* part = eng::GameObject::Create("Part");
        part->transform()->SetParent(go->transform(), false);
        auto* ps = part->AddComponent<eng::ParticleSystem>();
        ps->simulationSpace = eng::ParticleSimulationSpace::World;
        ps->shape = eng::ParticleShape::Sphere;
        ps->shapeRadius = 0.15f;
        ps->startSpeed = speed;
        ps->startSize = 0.35f;
        ps->startLifetime = 2;
        ps->startColor = color;
        ps->emissionRate = rate;
        ps->bursts = std::move(bursts);
        ps->duration = 1;
        ps->looping = false;
        auto* look = part->AddComponent<eng::ParticleSystemRenderer>();
        look->sprite = eng::ParticleSprite::Disc;
    };
    add({0, 1, 0, 1}, 0, 100, {});                   // green stream
    add({1, 1, 0, 1}, 0.5f, 0, {{0.5f, 30, 1, 0}});  // yellow burst at half a second, drawn over it
    const float speed = 8;                           // units a second along x
    for (int f = 0; f < 48; ++f) {
        go->transform()->SetPosition(go->transform()->position() + glm::vec3(speed * kFrame, 0, 0));
        Frame();
    }
    eng::RgbaImage shot = Shoot();
    auto yellow = [](glm::ivec3 c) { return c.x > 200 && c.y > 200 && c.z < 60; };
    auto green = [](glm::ivec3 c) { return c.x < 60 && c.y > 200 && c.z < 60; };
    // Where the emitter was as the burst went off (32 frames in), and where it is now.
    glm::vec3 burstAt(-3 + speed * 32 * kFrame, 0, 8);
    glm::vec3 now = go->transform()->position();
    ASSERT_GT(now.x - burstAt.x, 1.5f);
    EXPECT_GT(CountNear(shot, burstAt, 3, yellow), 12) << "the burst where it went off";
    EXPECT_EQ(CountNear(shot, now, 4, yellow), 0) << "nothing of the burst follows the emitter";
    for (float back : {0.6f, 1.5f, 2.5f, 3.5f})
        EXPECT_GT(CountNear(shot, now - glm::vec3(back, 0, 0), 2,
                            [&](glm::ivec3 c) { return green(c) || yellow(c); }),
                  3)
            << back << " behind the emitter";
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
