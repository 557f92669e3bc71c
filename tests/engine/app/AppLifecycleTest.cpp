/*
 * Feeds SDL window, touch and quit events to the lifecycle handler and checks when the game is
 * told to pause, resume or quit. A listener component writes each message it gets into one list
 * shared by the whole file, so tests can compare the exact order and number of messages. The last
 * test goes through a complete headless run instead, since there the application itself sends the
 * quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AppLifecycle.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "support/EngineFixture.h"

namespace {

// Outlives the single test, so whoever uses it must clear it first.
std::vector<std::string> events;

class Listener final : public eng::Behaviour {
    ENG_TYPE(Listener, eng::Behaviour)
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

SDL_Event WindowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class AppLifecycleTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        input = std::make_shared<eng::SdlInputSource>();
        eng::InputSystem::Get().SetSource(input);
        eng::GameObject::Create("Listener")->AddComponent<Listener>();
        life = std::make_unique<eng::AppLifecycle>(*rt, *input);
    }
    // Must be made before the lifecycle, which is built on it, and being declared first it is also
    // destroyed after it.
    std::shared_ptr<eng::SdlInputSource> input;
    std::unique_ptr<eng::AppLifecycle> life;
};

TEST_F(AppLifecycleTest, FocusAndMinimisingPauseOnce) {
    struct Step {
        uint8_t event;
        bool paused;
    };
    // Lost focus and minimising are two separate reasons to pause, and the game resumes only when
    // both are gone. Repeated events that do not change the outcome send nothing, so seven steps
    // give four messages.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true},  // still minimised
        {SDL_WINDOWEVENT_RESTORED, false},    {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},    {SDL_WINDOWEVENT_RESTORED, false},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(life->Handle(WindowEvent(s.event)));
        EXPECT_EQ(life->paused(), s.paused) << int(s.event);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
    EXPECT_FALSE(life->quitRequested());
}

TEST_F(AppLifecycleTest, LosingFocusLiftsEveryFinger) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 3;
    down.tfinger.touchId = 1;
    input->Handle(down);
    Frame();
    ASSERT_EQ(eng::InputSystem::Get().touches().size(), 1u);
    // No finger-up event ever comes for this touch. It shows as cancelled for one frame and is
    // gone in the next.
    life->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_EQ(eng::InputSystem::Get().touches()[0].phase, eng::TouchPhase::Canceled);
    Frame();
    EXPECT_TRUE(eng::InputSystem::Get().touches().empty());
}

TEST_F(AppLifecycleTest, ClosingAsksToQuit) {
    EXPECT_TRUE(life->Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(life->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A fresh handler, since the first one already has its quit request set.
    eng::AppLifecycle other(*rt, *input);
    EXPECT_TRUE(other.Handle(quit));
    EXPECT_TRUE(other.quitRequested());
    // Events it has no use for are answered with false.
    EXPECT_FALSE(other.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED)));
    EXPECT_TRUE(events.empty());  // the application sends the quit itself, after the loop
}

}  // namespace

namespace {

TEST(ApplicationRun, QuitHandlersRunOnce) {
    events.clear();
    eng::AppOptions options;
    options.headless = true;
    options.frames = 3;
    const char* base = std::getenv("ISLES_TEST_TMP");
    // The process id keeps test processes that run at the same time out of each other's folders.
    options.dataDir = std::string(base ? base : "/tmp/isles-tests") + "/app-run-" + std::to_string(getpid());
    int framesSeen = 0;
    int code = eng::Application::Run(options, [&](eng::Runtime& runtime) {
        eng::GameObject::Create("Listener")->AddComponent<Listener>();
        runtime.AddPhaseHook(eng::FramePhase::Render, [&] { ++framesSeen; });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(framesSeen, 3);
    // Exactly one message: the run neither repeats the quit nor sends a pause before it.
    EXPECT_EQ(events, std::vector<std::string>{"quit"});
    std::error_code ec;
    // The error code form does not throw, so a failed clean-up does not fail the test.
    std::filesystem::remove_all(options.dataDir, ec);
}

}  // namespace
