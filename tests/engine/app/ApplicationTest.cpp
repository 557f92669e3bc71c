/*
 * Checks the application's command line, its frame timing and complete headless runs. The parsing
 * tests go through tables of arguments with the options or the refusal expected from each. The run
 * tests hook into a short run through its start callback, and look at the exit code, the files and
 * the shared services once it has returned. Those services and the log echo are global, so tests
 * that change them put them back, and each run writes into a data folder that is removed at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/LoopbackServer.h"
#include "engine/net/NetServices.h"
#include "engine/net/SocketHttpClient.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageServices.h"

namespace {

// The values after ok are compared only for accepted arguments; in refused rows they are fillers.
struct ArgCase {
    std::vector<std::string> args;
    bool ok;
    int frames;
    long long seed;  // -1: none
    std::string dataDir;
};

TEST(Application, ParsesTheCommandLine) {
    // Without the option, frames stays at -1. A seed must fit in 32 unsigned bits: 4294967295 is
    // the largest accepted and one more is refused. A number with letters after it is refused
    // whole, not cut to 12.
    const ArgCase cases[] = {
        {{}, true, -1, -1, ""},
        {{"--headless", "--frames", "600"}, true, 600, -1, ""},
        {{"--seed", "42", "--data-dir", "/tmp/x"}, true, -1, 42, "/tmp/x"},
        {{"--seed", "4294967295"}, true, -1, 4294967295LL, ""},
        {{"--frames"}, false, -1, -1, ""},
        {{"--frames", "-3"}, false, -1, -1, ""},
        {{"--frames", "12abc"}, false, -1, -1, ""},
        {{"--seed", "4294967296"}, false, -1, -1, ""},
        // An empty folder would quietly be the default one.
        {{"--data-dir", ""}, false, -1, -1, ""},
        {{"--fast"}, false, -1, -1, ""},
    };
    for (const ArgCase& c : cases) {
        eng::AppOptions options;
        std::string error;
        bool ok = eng::Application::ParseArguments(c.args, options, error);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(ok, c.ok) << label << " " << error;
        if (!ok) {
            // A refusal must come with a message to show the user.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options.frames, c.frames) << label;
        // The seed is optional, and since 0 could be a real seed, a missing one is mapped to -1.
        // The wide type holds both that and the largest seed.
        EXPECT_EQ(options.seed ? static_cast<long long>(*options.seed) : -1, c.seed) << label;
        EXPECT_EQ(options.dataDir, c.dataDir) << label;
    }
}

}  // namespace

namespace {

TEST(Application, ParsesTheWindowSize) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Each side runs from 1 to 16384, and both bounds are accepted. The text must be exactly two
    // numbers with one x between them.
    const Case cases[] = {
        {"1280x720", true, 1280, 720}, {"1x1", true, 1, 1},        {"16384x16384", true, 16384, 16384},
        {"0x720", false, 0, 0},        {"1280x", false, 0, 0},     {"x720", false, 0, 0},
        {"1280", false, 0, 0},         {"1280x-720", false, 0, 0}, {"16385x10", false, 0, 0},
        {"12x34x56", false, 0, 0},
    };
    for (const Case& c : cases) {
        eng::AppOptions options;
        std::string error;
        bool ok = eng::Application::ParseArguments({"--size", c.text}, options, error);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok) {
            EXPECT_EQ(options.width, c.width) << c.text;
            EXPECT_EQ(options.height, c.height) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    eng::AppOptions defaults;
    EXPECT_LT(defaults.width, defaults.height);  // portrait, phone-shaped
    EXPECT_NE(eng::Application::Usage().find("(default: 540x960)"), std::string::npos);
    // A program with a default of its own shows that one.
    eng::AppOptions sideways;
    sideways.width = 1280;
    sideways.height = 720;
    EXPECT_NE(eng::Application::Usage(sideways).find("(default: 1280x720)"), std::string::npos);
}

TEST(Application, ClampsTheRealFrameTime) {
    struct Case {
        double real;
        float delta;
    };
    // Ordinary times pass unchanged. A long stall is cut to kMaxFrame, and a clock that stands
    // still or runs backwards gives 0.001, so the delta stays above 0.
    const Case cases[] = {
        {1.0 / 60, 1.0f / 60}, {0.05, 0.05f},  {3.0, eng::Application::kMaxFrame},
        {0.0, 0.001f},         {-1.0, 0.001f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(eng::Application::FrameDelta(c.real), c.delta) << c.real;
}

}  // namespace

namespace {

TEST(Application, TakesAScreenshotFileAndEndsARunThatTakesOne) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string file;
        int frames;
    };
    // A screenshot without a frame count sets the count to 1, but a count that was given stays,
    // whichever of the two options comes first.
    const Case cases[] = {
        {{"--screenshot", "shot.png", "--frames", "60"}, true, "shot.png", 60},
        {{"--frames", "5", "--screenshot", "a/b.png"}, true, "a/b.png", 5},
        {{"--screenshot", "shot.png"}, true, "shot.png", 1},  // the first frame, then quit
        {{"--headless"}, true, "", -1},
        {{"--screenshot"}, false, "", 0},
        {{"--screenshot", ""}, false, "", 0},
    };
    for (const Case& c : cases) {
        eng::AppOptions options;
        std::string error;
        bool ok = eng::Application::ParseArguments(c.args, options, error);
        ASSERT_EQ(ok, c.ok) << c.args[0] << " " << error;
        // Options are not looked at after a refusal.
        if (!ok) continue;
        EXPECT_EQ(options.screenshot, c.file);
        EXPECT_EQ(options.frames, c.frames);
    }
    EXPECT_NE(eng::Application::Usage().find("--screenshot FILE"), std::string::npos);
}

TEST(Application, AHeadlessRunAskedForAScreenshotFailsAndWritesNothing) {
    const char* base = std::getenv("ISLES_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : "/tmp/isles-tests") / "headless-shot";
    std::filesystem::create_directories(dir);
    eng::AppOptions options;
    options.headless = true;
    options.frames = 3;
    options.dataDir = (dir / "data").string();
    options.screenshot = (dir / "shot.png").string();
    int steps = 0;
    eng::LogCapture log;
    // The run is expected to log an error; it is captured for the check below, but kept out of the
    // test output.
    eng::Log::SetEchoToStderr(false);
    int code = eng::Application::Run(
        options, [&](eng::Runtime& rt) { rt.AddPhaseHook(eng::FramePhase::Render, [&] { ++steps; }); });
    eng::Log::SetEchoToStderr(true);
    // The request does not cut the run short: all three frames are stepped, and only the exit code
    // and a single logged error tell that no picture was made.
    EXPECT_NE(code, 0);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
    std::filesystem::remove_all(dir);
}

// What the game left in flight when it quits (the loading screen's time
// fetch) is ended, and its threads joined, before Run returns.
TEST(Application, ARunEndsTheRequestsLeftInFlightBeforeItReturns) {
    LoopbackServer server;
    const char* base = std::getenv("ISLES_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : "/tmp/isles-tests") / "headless-requests";
    eng::AppOptions options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = (dir / "data").string();
    // Ends whatever earlier tests left running, so that the worker count after the run speaks for
    // this run alone.
    eng::NetServices::AbortRequests();
    std::vector<eng::HttpRequest> requests;
    int code = eng::Application::Run(options, [&](eng::Runtime&) {
        // The handles are kept outside the run, so they can still be asked whether they are done
        // after it has returned.
        for (int i = 0; i < 4; ++i) requests.push_back(eng::NetServices::Http().Get(server.Url("/stall")));
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(eng::SocketHttpClient::LiveWorkers(), 0);
    for (const eng::HttpRequest& r : requests) EXPECT_TRUE(r.Done());
    std::filesystem::remove_all(dir);
}

// Notes the quit message it got.
class QuitWitness : public eng::Behaviour {
    ENG_TYPE(QuitWitness, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }
    void OnApplicationQuit() override { quitSeen = true; }
    bool quitSeen = false;
};

TEST(Application, TheShutdownStepSeesTheWorldAfterTheQuitAndGivesTheExitCode) {
    const char* base = std::getenv("ISLES_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : "/tmp/isles-tests") / "headless-shutdown";
    eng::AppOptions options;
    options.headless = true;
    options.frames = 4;
    options.dataDir = (dir / "data").string();
    // Two different codes, so a fixed return value could not pass for the one the shutdown step
    // gave.
    for (int wanted : {0, 3}) {
        eng::Ref<QuitWitness> witness;
        bool sawQuit = false;
        int64_t frames = 0;
        int code = eng::Application::Run(
            options,
            [&](eng::Runtime&) { witness = eng::GameObject::Create("Witness")->AddComponent<QuitWitness>(); },
            [&](eng::Runtime& rt) {
                // Read inside the shutdown step, while the world still stands. It is true only if
                // the object is still there and has already had its quit message.
                sawQuit = witness && witness->quitSeen;
                frames = rt.clock.frame;
                return wanted;
            });
        EXPECT_TRUE(sawQuit);
        EXPECT_EQ(frames, 4);
        EXPECT_EQ(code, wanted);
    }
    std::filesystem::remove_all(dir);
}

// Saves three keys when the application quits.
class QuitSaver : public eng::Behaviour {
    ENG_TYPE(QuitSaver, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }
    // Three saves in a row, to show that they are gathered into one write instead of one each.
    void OnApplicationQuit() override {
        auto& store = eng::StorageServices::Saves();
        store.Save("Gold", 12);
        store.Save("Experience", 340);
        store.Save("Island", std::string("Island2"));
    }
};

TEST(Application, TheQuitsSavesWriteTheSaveFileOnce) {
    const char* base = std::getenv("ISLES_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : "/tmp/isles-tests") / "headless-quit-saves";
    // Removes what an earlier run may have left, so the values read at the end can only come from
    // this one.
    std::filesystem::remove_all(dir);
    eng::AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = (dir / "data").string();
    auto writes = std::make_shared<int>(0);
    // The counter is shared with the hook, which holds its own reference to it. Syncing the
    // temporary file happens once for each file written, so counting that step counts whole
    // writes; returning true lets the step go ahead.
    eng::AtomicFile::SetFaultHook([writes](eng::AtomicFile::Step s) {
        if (s == eng::AtomicFile::Step::SyncTemporary) ++*writes;
        return true;
    });
    // Lets go of any store from an earlier test, so the run starts with its own.
    eng::StorageServices::SetSaves(nullptr);
    int code = eng::Application::Run(
        options, [&](eng::Runtime&) { eng::GameObject::Create("Saver")->AddComponent<QuitSaver>(); });
    eng::AtomicFile::SetFaultHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(*writes, 1);
    // Dropping the store the run used means the values below are read back from the file, not from
    // memory.
    eng::StorageServices::SetSaves(nullptr);
    EXPECT_EQ(eng::StorageServices::Saves().Load("Experience", 0), 340);
    EXPECT_EQ(eng::StorageServices::Saves().Load("Island", std::string()), "Island2");
    eng::StorageServices::SetSaves(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(Application, AFixedStepWindowStepsByTheFixedFrameWhateverTheRealTime) {
    eng::AppOptions options;
    std::string error;
    ASSERT_TRUE(eng::Application::ParseArguments({"--fixed-step"}, options, error)) << error;
    EXPECT_TRUE(options.fixedStep);
    EXPECT_NE(eng::Application::Usage().find("--fixed-step"), std::string::npos);
    eng::AppOptions real;
    // From no time at all to a long stall: with the option each gives kFixedFrame, while default
    // options follow the clamped real time.
    for (double seconds : {0.0, 1.0 / 60, 0.25, 3.0}) {
        EXPECT_FLOAT_EQ(eng::Application::WindowFrameDelta(options, seconds), eng::Application::kFixedFrame)
            << seconds;
        EXPECT_FLOAT_EQ(eng::Application::WindowFrameDelta(real, seconds),
                        eng::Application::FrameDelta(seconds))
            << seconds;
    }
}

TEST(Application, AHeadlessRunTakesNoAskedPictures) {
    const char* base = std::getenv("ISLES_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : "/tmp/isles-tests") / "headless-asked-shot";
    std::filesystem::remove_all(dir);
    eng::AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = (dir / "data").string();
    const std::string file = (dir / "asked.png").string();
    std::vector<bool> taken;
    int code = eng::Application::Run(options, [&](eng::Runtime& rt) {
        // Asks in both frames of the run, and each time the answer must be false, so the caller
        // learns at once that no picture will come.
        rt.AddPhaseHook(eng::FramePhase::Input,
                        [&] { taken.push_back(eng::Application::RequestScreenshot(file)); });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(taken, std::vector<bool>({false, false}));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(eng::Application::RequestScreenshot(file));  // nor once the run is over
    std::filesystem::remove_all(dir);
}

}  // namespace
