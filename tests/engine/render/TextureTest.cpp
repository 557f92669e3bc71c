/*
 * Checks how textures are loaded, changed and used as camera targets. The first test writes asset
 * files and asks for them by path, the second edits and swaps images in place while watching the
 * version counter, and the third lets the render world link a preview camera to a UI panel. In
 * that last one a frame has to run before the connection, because the panel's size comes out of
 * the layout done in the frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/storage/Png.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModelPreview.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using eng::Texture;

class TextureTest : public EngineTest {
public:
    // Fills the image with the byte 200, alpha included, and encodes it as a real PNG. Building
    // the string from a byte range keeps zero bytes, where a C string would end at the first one.
    void WritePng(const std::string& relative, int w, int h) {
        eng::RgbaImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200)};
        auto bytes = eng::Png::Encode(image);
        WriteAsset(relative, std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(TextureTest, LoadsAPngOncePerWorldAndReportsMissingOnes) {
    WritePng("textures/sand.png", 4, 2);
    Texture* t = Texture::Load("textures/sand.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    EXPECT_FALSE(t->isRenderTarget());
    EXPECT_EQ(Texture::Load("textures/sand.png"), t);
    // The next two loads are meant to fail, so the echo stays off until both are done; the
    // fixture's log still collects the lines counted below.
    eng::Log::SetEchoToStderr(false);
    EXPECT_EQ(Texture::Load("textures/none.png"), nullptr);
    WriteAsset("textures/bad.png", "not a picture");
    EXPECT_EQ(Texture::Load("textures/bad.png"), nullptr);
    eng::Log::SetEchoToStderr(true);
    EXPECT_GE(log.Lines(eng::LogLevel::Error).size(), 2u);
}

TEST_F(TextureTest, ChangesBumpTheVersionTheRendererUploadsBy) {
    Texture* t = Texture::Create(std::make_shared<eng::RgbaImage>(eng::RgbaImage{1, 1, {1, 2, 3, 4}}));
    uint64_t v = t->version();
    // This is a plain write into a vector, which tells the texture nothing; MarkChanged has to
    // follow it for the version to move.
    t->image()->pixels[0] = 9;
    t->MarkChanged();
    EXPECT_GT(t->version(), v);
    v = t->version();
    t->SetImage(std::make_shared<eng::RgbaImage>(eng::RgbaImage{2, 1, std::vector<uint8_t>(8, 0)}));
    EXPECT_GT(t->version(), v);
    EXPECT_EQ(t->width(), 2);
    // A 3 x 3 RGBA image needs 36 bytes and this one brings none.
    t->SetImage(std::make_shared<eng::RgbaImage>(eng::RgbaImage{3, 3, {}}));  // malformed: dropped
    EXPECT_EQ(t->image(), nullptr);
    EXPECT_EQ(t->width(), 0);

    Texture* target = Texture::CreateRenderTarget(0, -5);  // at least one pixel
    EXPECT_EQ(target->width(), 1);
    v = target->version();
    target->Resize(1, 1);
    EXPECT_EQ(target->version(), v);  // same size, nothing to redo
    target->Resize(64, 32);
    EXPECT_GT(target->version(), v);
}

TEST_F(TextureTest, APreviewCameraDrawsIntoItsPanelsImageAtThePanelsPixelSize) {
    auto* canvasGo = eng::GameObject::Create("Canvas");
    eng::RectTransform::Of(canvasGo);
    auto* canvas = canvasGo->AddComponent<eng::Canvas>();
    // Two screen pixels per canvas unit: the 150 x 200 panel needs a 300 x 400 target, and the
    // later 100 x 100 one is 200 wide.
    canvas->SetScaleFactor(2);
    auto* panel = eng::GameObject::Create("Panel");
    panel->transform()->SetParent(canvasGo->transform(), false);
    auto* rect = eng::RectTransform::Of(panel);
    rect->SetSizeDelta({150, 200});
    auto* image = panel->AddComponent<eng::RawImage>();
    auto* camera = eng::GameObject::Create("Preview Camera")->AddComponent<eng::Camera>();
    auto* preview = eng::GameObject::Create("Preview")->AddComponent<eng::ModelPreview>();
    preview->previewCamera = camera;
    preview->target = image;
    Frame();

    eng::RenderWorld::Get().ConnectPreviews();
    Texture* target = camera->targetTexture.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_EQ(image->texture.Get(), target);
    EXPECT_EQ(target->width(), 300);
    EXPECT_EQ(target->height(), 400);
    EXPECT_NE(eng::Camera::main(), camera);  // it draws to its panel, not the screen

    rect->SetSizeDelta({100, 100});
    Frame();
    eng::RenderWorld::Get().ConnectPreviews();
    EXPECT_EQ(camera->targetTexture.Get(), target);  // resized, not replaced
    EXPECT_EQ(target->width(), 200);
}

}  // namespace
