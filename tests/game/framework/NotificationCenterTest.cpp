/*
 * Checks that observers registered under a name receive what is posted under it. PostNotification
 * queues the delivery, and the main-thread dispatcher makes it in a later Frame() by calling the
 * operation named after the last dot, so "Game.OnReward" reaches "OnReward". The fixture therefore
 * starts the dispatcher first, and tests read a listener's results after a frame. The threaded
 * tests call the centre from eight threads while the main thread keeps stepping frames for them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <thread>
#include <vector>

#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/NotificationCenter.h"
#include "support/EngineFixture.h"

namespace {

using Orvik::Utilities::Notification;
using Orvik::Utilities::NotificationCenter;

class Listener : public eng::Behaviour {
    ENG_TYPE(Listener, eng::Behaviour)
public:
    // The centre finds the handler by this text, so it must match the last part of the posted
    // names.
    static void Operations(eng::OpTable<Listener>& ops) { ops("OnReward", &Listener::OnReward); }
    // any_cast throws unless the data holds exactly a std::string, which is why the tests post
    // std::string("gold") and not a bare literal. The list needs no lock because deliveries run on
    // the main thread.
    void OnReward(const Notification& n) { got.push_back(n.name + ":" + std::any_cast<std::string>(n.data)); }
    std::vector<std::string> got;
};

class Notifications : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Orvik::Utilities::MainThreadDispatcher::Instance();
        Frame();
    }
};

TEST_F(Notifications, PostReachesTheHandlerNamedAfterTheLastPartOnTheNextDrain) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    EXPECT_EQ(center->gameObject()->name(), "Default Notification Center");
    auto* a = eng::GameObject::Create("a")->AddComponent<Listener>();
    center->AddObserver(a, "Game.OnReward");
    center->AddObserver(a, "Game.OnReward");  // once only
    center->PostNotification(nullptr, "Game.OnReward", std::string("gold"));
    EXPECT_TRUE(a->got.empty());
    Frame();
    EXPECT_EQ(a->got, (std::vector<std::string>{"Game.OnReward:gold"}));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "PostNotification: Game.OnReward"));
}

TEST_F(Notifications, BadNamesAndUnknownListsAreLoggedAndDropped) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    auto* a = eng::GameObject::Create("a")->AddComponent<Listener>();
    center->AddObserver(a, "");
    center->PostNotification(a, "");
    // The name is valid but has no observers, which gets its own message, apart from the empty
    // names above.
    center->PostNotification(a, "Nobody");
    EXPECT_TRUE(log.Contains("Null name specified for notification in AddObserver."));
    EXPECT_TRUE(log.Contains("Null name sent to PostNotification."));
    EXPECT_TRUE(log.Contains("Notify list not found in PostNotification."));
}

TEST_F(Notifications, GoneObserversAndObjectsWithoutTheHandlerAreSkipped) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    auto* gone = eng::GameObject::Create("gone")->AddComponent<Listener>();
    // A plain Behaviour registers no "OnReward" operation; delivery must pass over it without
    // logging an error.
    auto* plain = eng::GameObject::Create("plain")->AddComponent<eng::Behaviour>();
    auto* kept = eng::GameObject::Create("kept")->AddComponent<Listener>();
    for (eng::Component* c : {static_cast<eng::Component*>(gone), static_cast<eng::Component*>(plain),
                              static_cast<eng::Component*>(kept)})
        center->AddObserver(c, "OnReward");
    // Removing and adding again must leave one entry, so the listener gets "gem" once.
    center->RemoveObserver(kept, "OnReward");
    center->AddObserver(kept, "OnReward");
    center->PostNotification(nullptr, "OnReward", std::string("gem"));
    // The observer is destroyed after the post but before the drain, so whether it still exists
    // has to be checked at delivery, not only when posting.
    eng::DestroyImmediate(gone->gameObject());
    Frame();
    EXPECT_EQ(kept->got, (std::vector<std::string>{"OnReward:gem"}));
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

// Eight threads at once, as SDK callbacks might; the main thread keeps
// stepping frames meanwhile. Run under ThreadSanitizer (tsan preset).
class NotificationThreads : public Notifications {
public:
    static constexpr int kThreads = 8;

    // Steps frames for as long as the threads run, since any of them may be
    // waiting for a drain, then joins them. Threads still waiting after a
    // minute cannot be joined or left behind safely: that ends the run.
    void FramesUntilDone(std::vector<std::thread>& threads, const std::atomic<int>& done) {
        // Each thread must raise done as its last step. Once the count is reached the threads have
        // nothing left to wait for, and the joins cannot block on a drain that no longer comes.
        const int count = static_cast<int>(threads.size());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (done.load() < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "NotificationThreads: the threads did not finish\n");
                std::abort();
            }
            Frame();
            std::this_thread::yield();
        }
        for (std::thread& t : threads) t.join();
    }
};

TEST_F(NotificationThreads, EightThreadsAskingAtOnceGetOneCentre) {
    // The vector has its full size before the threads start and each thread writes only its own
    // slot, so the slots need no lock; the joins come before the reads.
    std::vector<NotificationCenter*> got(kThreads, nullptr);
    std::latch start(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // Each thread waits here until the eighth arrives, so the first requests for the
            // centre fall close together.
            start.arrive_and_wait();
            got[static_cast<size_t>(i)] = NotificationCenter::DefaultCenter();
            ++done;
        });
    FramesUntilDone(threads, done);
    ASSERT_NE(got[0], nullptr);
    for (NotificationCenter* center : got) EXPECT_EQ(center, got[0]);
    EXPECT_EQ(NotificationCenter::DefaultCenter(), got[0]);
    // Equal pointers alone would not reveal a second centre that was made and then left in the
    // scene.
    EXPECT_EQ(eng::FindObjectsOfType<NotificationCenter>(true).size(), 1u);
}

TEST_F(NotificationThreads, PostingWhileOtherThreadsAddAndRemoveObserversIsSafe) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    std::vector<Listener*> listeners;
    for (int i = 0; i < kThreads / 2; ++i)
        listeners.push_back(eng::GameObject::Create("listener")->AddComponent<Listener>());
    constexpr int kRounds = 200;
    std::latch start(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    // Each pass starts two threads, one that adds and removes and one that posts, giving 4 + 4 =
    // 8, the count the latch waits for. kThreads must stay even: with 9, only 8 threads would
    // start and the latch would never open.
    for (int i = 0; i < kThreads / 2; ++i) {
        // The listener pointer is copied into the closure because the loop moves on while the
        // thread runs; the other captures are locals that outlive the joins.
        threads.emplace_back([&, listener = listeners[static_cast<size_t>(i)]] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                center->AddObserver(listener, "Game.OnReward");
                center->RemoveObserver(listener, "Game.OnReward");
            }
            center->AddObserver(listener, "Game.OnReward");
            ++done;
        });
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round)
                center->PostNotification(nullptr, "Game.OnReward", std::string("gold"));
            ++done;
        });
    }
    FramesUntilDone(threads, done);
    Frame();  // what was queued last
    // How many posts meet a registered listener depends on timing, so only the content of each
    // delivery is checked, not the number.
    for (Listener* listener : listeners)
        for (const std::string& line : listener->got) EXPECT_EQ(line, "Game.OnReward:gold");
    // Every listener ended observing, so the next post reaches each exactly once.
    std::vector<size_t> before;
    for (Listener* listener : listeners) before.push_back(listener->got.size());
    center->PostNotification(nullptr, "Game.OnReward", std::string("gem"));
    Frame();
    for (size_t i = 0; i < listeners.size(); ++i) {
        // Exactly one more line shows that 200 rounds of adding and removing left neither a
        // duplicate nor a missing entry. The size is asserted first because back() needs a
        // non-empty list.
        ASSERT_EQ(listeners[i]->got.size(), before[i] + 1);
        EXPECT_EQ(listeners[i]->got.back(), "Game.OnReward:gem");
    }
}

}  // namespace
