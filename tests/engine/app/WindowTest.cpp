/*
 * Puts SDL on a driver that cannot give a window, then checks that opening one fails with a single
 * warning and that the application still runs its frames without it. The fixture changes the
 * process environment and the log echo before a test and puts both back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// SDL's dummy video driver has no GL, so a window cannot be made on any machine.
class NoWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // An unset variable and an empty one are told apart, so TearDown can bring back either
        // state.
        hadDriver = old != nullptr;
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (old) saved = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        eng::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        eng::Log::SetEchoToStderr(true);
        if (hadDriver)
            setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    eng::LogCapture log;
    std::string saved;
    bool hadDriver = false;
};

TEST_F(NoWindowTest, OpeningFailsWithOneWarning) {
    EXPECT_EQ(eng::Window::Open("test", 320, 240), nullptr);
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
}

TEST_F(NoWindowTest, TheApplicationThenRunsHeadless) {
    eng::AppOptions options;
    options.frames = 4;
    const char* base = std::getenv("ISLES_TEST_TMP");
    // The process id keeps test processes that run side by side out of each other's folder.
    options.dataDir =
        std::string(base ? base : "/tmp/isles-tests") + "/no-window-" + std::to_string(getpid());
    int frames = 0;
    float delta = 0;
    int code = eng::Application::Run(options, [&](eng::Runtime& runtime) {
        runtime.AddPhaseHook(eng::FramePhase::Render, [&] {
            ++frames;
            delta = runtime.clock.unscaledDelta;
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 4);
    EXPECT_FLOAT_EQ(delta, eng::Application::kFixedFrame);  // the fixed headless step
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
}

}  // namespace
