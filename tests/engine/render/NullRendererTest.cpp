/*
 * Checks a renderer that draws nothing but counts its frames, remembers the last size asked for
 * and refuses to save a picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "support/EngineFixture.h"

namespace {

class NullRendererTest : public EngineTest {};

TEST_F(NullRendererTest, CountsFramesWithoutDrawing) {
    eng::NullRenderer renderer;
    EXPECT_EQ(renderer.framesDrawn(), 0);
    renderer.DrawFrame(540, 960);
    renderer.DrawFrame(1280, 720);
    EXPECT_EQ(renderer.framesDrawn(), 2);
    EXPECT_EQ(renderer.lastWidth(), 1280);
    EXPECT_EQ(renderer.lastHeight(), 720);
}

TEST_F(NullRendererTest, RefusesScreenshotsAndWritesNoFile) {
    eng::NullRenderer renderer;
    renderer.DrawFrame(64, 64);
    auto path = TempDir() / "shot.png";
    // The refusal logs an error on purpose, so the echo is off just for this call; the fixture's
    // log still records it.
    eng::Log::SetEchoToStderr(false);
    EXPECT_FALSE(renderer.SaveScreenshot(path.string()));
    eng::Log::SetEchoToStderr(true);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
}

}  // namespace
