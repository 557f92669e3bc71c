/*
 * Runs the application in a real window twice, once with the fixed step and once on real time, and
 * compares the frame deltas that an input hook records. The same hook asks for one picture on
 * frame 2, and its file is checked after Run has returned.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Runtime.h"

// A real window (run under Xvfb by the window_frames test; skipped without a display).
namespace {

// ISLES_TEST_TMP picks the root folder; without it the folder lies under /tmp/isles-tests.
std::filesystem::path TestDir(const char* name) {
    const char* base = std::getenv("ISLES_TEST_TMP");
    return std::filesystem::path(base ? base : "/tmp/isles-tests") / name;
}

TEST(ApplicationWindow, AFixedStepWindowStepsEveryFrameByTheFixedFrameAndTakesAskedPictures) {
    if (!eng::Application::HasDisplay()) GTEST_SKIP() << "no display";
    const auto dir = TestDir("window-fixed-step");
    std::filesystem::remove_all(dir);
    for (bool fixed : {true, false}) {
        eng::AppOptions options;
        options.frames = 6;
        options.width = 64;
        options.height = 48;
        options.fixedStep = fixed;
        options.dataDir = (dir / "data").string();
        std::vector<float> deltas;
        std::vector<bool> asked;
        // A bool prints as 1 or 0, so the runs write second-1.png and second-0.png and neither can
        // pass on the other's picture.
        const std::string second = (dir / ("second-" + std::to_string(fixed) + ".png")).string();
        int code = eng::Application::Run(options, [&](eng::Runtime& rt) {
            rt.AddPhaseHook(eng::FramePhase::Input, [&] {
                deltas.push_back(rt.clock.unscaledDelta);
                if (rt.clock.frame == 2) asked.push_back(eng::Application::RequestScreenshot(second));
            });
        });
        ASSERT_EQ(code, 0);
        ASSERT_EQ(deltas.size(), 6u);
        int exact = 0;
        for (float d : deltas) exact += d == eng::Application::kFixedFrame ? 1 : 0;
        // Real time never lands on the fixed frame to the bit, six times over.
        if (fixed)
            EXPECT_EQ(exact, 6);
        else
            EXPECT_LT(exact, 6);
        EXPECT_EQ(asked, std::vector<bool>({true}));
        EXPECT_GT(std::filesystem::file_size(second), 0u) << second;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
