/*
 * Checks the queue that carries work from other threads to the main thread. RunOnMainThread and
 * RunOnMainThreadAsync only queue a call; the dispatcher component runs the queued calls when
 * Frame() steps it. The queue outlives the component, so the fixture makes a dispatcher and drains
 * once before each test. Tests therefore queue, step a frame and then look at the effects.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/framework/MainThreadDispatcher.h"
#include "support/EngineFixture.h"

namespace {

using Orvik::Utilities::MainThreadDispatcher;

class Dispatcher : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        MainThreadDispatcher::Instance();
        Frame();  // the dispatcher starts; nothing from earlier tests is left queued
    }
};

TEST_F(Dispatcher, IsMadeOnceAndKeptAcrossSceneLoads) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    EXPECT_EQ(d->gameObject()->name(), "Main Thread Dispatcher");
    EXPECT_EQ(MainThreadDispatcher::Instance(), d);
    EXPECT_EQ(d->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(Dispatcher, WorkFromSeveralThreadsRunsInOneDrainInQueueOrderPerProducer) {
    // No lock is needed: the producers only queue, and the appends run on the main thread inside
    // Frame().
    std::vector<std::pair<int, int>> ran;  // (producer, sequence)
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p)
        producers.emplace_back([p, &ran] {
            for (int i = 0; i < 50; ++i)
                MainThreadDispatcher::RunOnMainThread([p, i, &ran] { ran.emplace_back(p, i); });
        });
    for (auto& t : producers) t.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
    Frame();
    ASSERT_EQ(ran.size(), 200u);
    // Starting at -1 makes 0 the first number expected of each producer. Producers may interleave
    // freely, but each one's own numbers must rise by one, and the total of 4 x 50 = 200 shows
    // that nothing was lost.
    int last[4] = {-1, -1, -1, -1};
    for (auto [p, i] : ran) {
        EXPECT_EQ(i, last[p] + 1);
        last[p] = i;
    }
}

TEST_F(Dispatcher, WorkQueuedByRunningWorkRunsInTheSameDrain) {
    std::vector<std::string> ran;
    MainThreadDispatcher::RunOnMainThread([&] {
        ran.push_back("A");
        // C is queued while A runs, when B is already waiting, hence A, B, C. The drain has to go
        // on until the queue is empty, not stop at the calls present when it began.
        MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("C"); });
    });
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("B"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Dispatcher, ThrowingWorkDoesNotHoldBackTheWorkBehindIt) {
    bool after = false;
    MainThreadDispatcher::RunOnMainThread([] { throw std::runtime_error("ad failed"); });
    MainThreadDispatcher::RunOnMainThread([&] { after = true; });
    Frame();
    EXPECT_TRUE(after);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
}

TEST_F(Dispatcher, AsyncWorkCompletesOrCarriesItsError) {
    auto ok = MainThreadDispatcher::RunOnMainThreadAsync([] {});
    auto bad = MainThreadDispatcher::RunOnMainThreadAsync([] { throw std::runtime_error("no fill"); });
    Frame();
    // A zero wait only polls. Blocking here before the drain would never end, since this same
    // thread has to run the work.
    ASSERT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_NO_THROW(ok.get());
    EXPECT_THROW(bad.get(), std::runtime_error);
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << "the error goes to the task only";
}

TEST_F(Dispatcher, ActionWrapperRunsAtTheDrainAndEndsOneFrameLater) {
    int runs = 0;
    auto* d = MainThreadDispatcher::Instance();
    eng::RoutineHandle h = d->StartCoroutine(MainThreadDispatcher::ActionWrapper([&] { ++runs; }));
    // StartCoroutine runs the action at once, up to the routine's first suspension, so the count
    // is 1 before a frame passes.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(h.IsRunning());
    Frame();
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Dispatcher, WorkQueuedWhileNoDispatcherExistsWaitsForTheNextOne) {
    eng::DestroyImmediate(MainThreadDispatcher::Instance()->gameObject());
    bool ran = false;
    // Queuing does not create a dispatcher, so the frame below runs nothing and the work stays
    // queued.
    MainThreadDispatcher::RunOnMainThread([&] { ran = true; });
    Frame();
    EXPECT_FALSE(ran);
    MainThreadDispatcher::Instance();
    Frame();
    EXPECT_TRUE(ran);
}

TEST_F(Dispatcher, SecondDispatcherComponentRemovesOnlyItself) {
    auto* go = eng::GameObject::Create("Other");
    auto* second = go->AddComponent<MainThreadDispatcher>();
    // The Ref turns false once the component is destroyed, whereas the raw pointer is used
    // afterwards only as an address to compare.
    eng::Ref<MainThreadDispatcher> ref(second);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_NE(MainThreadDispatcher::Instance(), second);
}

}  // namespace
