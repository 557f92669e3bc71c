/*
 * Pins down when, on which thread and in what order a ServiceThread runs the callbacks posted to
 * it. Work is queued with a delay and comes due as frames are stepped: LockstepWorker and MainLoop
 * deliver it within the frame, Manual holds it until a test releases it, and FreeWorker runs it
 * without holding up the main thread. Most tests post through Note, whose callbacks write to a
 * shared list that Order reads under the same lock.
 */
#include <future>
#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/sdk/SdkJournal.h"
#include "engine/sdk/ServiceThread.h"
#include "support/EngineFixture.h"

namespace {

using eng::SdkThreadMode;

class ServiceThreads : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Connects the service threads to the frame loop; the tests rely on Frame to make posted
        // work run.
        eng::ServiceThread::AttachPump();
        // SetUp runs on the test's own thread, so this is the id that Note compares against.
        main = std::this_thread::get_id();
    }

    struct Delivery {
        std::string what;
        int64_t frame;
        bool onMain;
    };
    // Posts a callback that writes down where and when it ran.
    void Note(eng::ServiceThread& t, const std::string& what, double delay, bool toMain = false) {
        auto work = [this, what] {
            std::lock_guard guard(lock);
            seen.push_back({what, eng::ServiceThread::Frame(), std::this_thread::get_id() == main});
        };
        if (toMain)
            t.PostToMain(what, delay, work);
        else
            t.Post(what, delay, work);
    }
    // Copies the names out under the lock, so a test can compare them while a worker is still able
    // to add more.
    std::vector<std::string> Order() {
        std::lock_guard guard(lock);
        std::vector<std::string> out;
        for (const Delivery& d : seen) out.push_back(d.what);
        return out;
    }

    std::thread::id main;
    std::mutex lock;
    std::vector<Delivery> seen;
};

TEST_F(ServiceThreads, EachModeDeliversOnItsThreadAtTheFrameItIsDue) {
    struct Case {
        SdkThreadMode mode;
        bool onMain;
    };
    for (Case c : {Case{SdkThreadMode::LockstepWorker, false}, Case{SdkThreadMode::MainLoop, true}}) {
        SCOPED_TRACE(eng::EnumName(c.mode));
        seen.clear();
        auto t = eng::ServiceThread::Create("test", c.mode);
        Frame();
        const int64_t posted = eng::ServiceThread::Frame();
        // Ten frames of 1/64 s is 0.15625 s: due at the eleventh pump after posting.
        Note(*t, "late", 10 * kFrame);
        Note(*t, "soon", 0);
        for (int i = 0; i < 9; ++i) Frame();
        EXPECT_EQ(Order(), std::vector<std::string>{"soon"});
        // After nine frames "late" is still one short. The tenth reaches its due time exactly and
        // runs it, so being due at the pump's own time is enough. 1/64 has an exact binary form,
        // so no rounding blurs this edge.
        Frame();
        ASSERT_EQ(Order(), (std::vector<std::string>{"soon", "late"}));
        // Even with no delay, a callback waits for the next frame; Post does not run it on the
        // spot.
        EXPECT_EQ(seen[0].frame, posted + 1);
        EXPECT_EQ(seen[1].frame, posted + 10);
        EXPECT_EQ(seen[0].onMain, c.onMain);
        EXPECT_EQ(seen[1].onMain, c.onMain);
    }
}

TEST_F(ServiceThreads, DueTimeThenPostingOrderAndWhatAPumpPostsWaitsAFrame) {
    auto t = eng::ServiceThread::Create("test", SdkThreadMode::LockstepWorker);
    // 0.01 s is less than a frame of 1/64 s, about 0.0156 s, so "b" is due in the same pump as the
    // others. It still comes last, because the earlier due time goes first.
    Note(*t, "b", 0.01);
    Note(*t, "a", 0);
    // Writes nothing itself; it only posts again while the pump is running. That new work waits
    // for the next frame even with no delay, so a callback that keeps reposting itself cannot trap
    // a pump.
    t->Post("c", 0, [&] { Note(*t, "posted by c", 0); });
    Note(*t, "d", 0);
    Frame();
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "d", "b"}));
    Frame();
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "d", "b", "posted by c"}));
}

TEST_F(ServiceThreads, AMainThreadContinuationRunsOnTheMainThreadInLockstepInOrder) {
    auto t = eng::ServiceThread::Create("test", SdkThreadMode::LockstepWorker);
    Note(*t, "worker 1", 0);
    // Shares one queue with the worker's callbacks. The worker's next callback waits until this
    // one has run on the main thread, which keeps the order the same across both threads.
    Note(*t, "main", 0, true);
    Note(*t, "worker 2", 0);
    Frame();
    ASSERT_EQ(Order(), (std::vector<std::string>{"worker 1", "main", "worker 2"}));
    EXPECT_FALSE(seen[0].onMain);
    EXPECT_TRUE(seen[1].onMain);
    EXPECT_FALSE(seen[2].onMain);
}

TEST_F(ServiceThreads, ManualModeRunsOnlyWhatATestReleasesInOrder) {
    auto t = eng::ServiceThread::Create("test", SdkThreadMode::Manual);
    Note(*t, "first", 5);
    Note(*t, "second", 0);
    Note(*t, "third", 9);
    Frames(10);
    EXPECT_TRUE(Order().empty());
    ASSERT_EQ(t->Pending().size(), 3u);
    // Pending is sorted by due time, not by posting: "second" has no delay and stands before
    // "first" at 5 s.
    EXPECT_EQ(t->Pending()[0].what, "second");
    // Ten frames have passed, about 0.16 s, so only "second" is due. Release(1) then takes the
    // next in line although its 5 s are not up, and Release() takes what is left.
    EXPECT_EQ(t->ReleaseDue(), 1u);
    EXPECT_EQ(t->Release(1), 1u);
    EXPECT_EQ(Order(), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(t->Release(), 1u);
    EXPECT_EQ(t->PendingCount(), 0u);
    EXPECT_TRUE(seen.back().onMain) << "released on the releasing thread";
}

TEST_F(ServiceThreads, ACallbackThatThrowsIsLoggedAndTheThreadLivesOn) {
    for (SdkThreadMode mode :
         {SdkThreadMode::LockstepWorker, SdkThreadMode::MainLoop, SdkThreadMode::FreeWorker}) {
        SCOPED_TRACE(eng::EnumName(mode));
        seen.clear();
        log.Clear();
        auto t = eng::ServiceThread::Create("test", mode);
        // A free worker may run after Frame has returned, so the test waits for this. "later"
        // stands behind the throwing callback, so once it has run the error is already in the log.
        std::promise<void> after;
        t->Post("bad listener", 0, [] { throw std::runtime_error("listener broke"); });
        t->Post("later", 0, [&] { after.set_value(); });
        Frame();
        after.get_future().wait();
        EXPECT_TRUE(
            log.ContainsAt(eng::LogLevel::Error, "test: a callback threw (bad listener): listener broke"));
        // A second round in a new frame shows that the thread still takes work after the throw,
        // beyond what was already queued.
        std::promise<void> next;
        t->Post("next frame", 0, [&] { next.set_value(); });
        Frame();
        next.get_future().wait();
    }
}

TEST_F(ServiceThreads, AFreeWorkerDeliversWithoutTheMainThreadWaiting) {
    auto t = eng::ServiceThread::Create("test", SdkThreadMode::FreeWorker);
    std::promise<std::thread::id> ran;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Takes its own copy of the shared future. If Frame waited for the worker, this test would
    // hang, because the callback ends only after release is set further down.
    t->Post("blocks until the test lets it go", 0, [&, released] {
        ran.set_value(std::this_thread::get_id());
        released.wait();
    });
    Frame();
    // The worker holds its callback while the main thread steps on.
    const std::thread::id worker = ran.get_future().get();
    Frames(3);
    release.set_value();
    EXPECT_NE(worker, main);
    EXPECT_EQ(t->PendingCount(), 0u);
}

TEST_F(ServiceThreads, ChangingTheModeKeepsWhatIsPending) {
    auto t = eng::ServiceThread::Create("test", SdkThreadMode::Manual);
    Note(*t, "waiting", 0);
    Frame();
    EXPECT_TRUE(Order().empty());
    // The queued callback moves to the new mode and runs on its worker at the next pump, without
    // being posted again.
    t->SetMode(SdkThreadMode::LockstepWorker);
    Frame();
    ASSERT_EQ(Order(), std::vector<std::string>{"waiting"});
    EXPECT_FALSE(seen[0].onMain);
    t->SetMode(SdkThreadMode::MainLoop);
    Note(*t, "then", 0);
    Frame();
    EXPECT_TRUE(seen.back().onMain);
}

TEST_F(ServiceThreads, EveryDeliveryIsInTheJournalWithItsFrameAndThread) {
    // The journal is shared by the whole process, so entries from earlier tests are dropped first.
    eng::SdkJournal::Clear();
    auto t = eng::ServiceThread::Create("journalled", SdkThreadMode::LockstepWorker);
    t->Post("OnSomething unit=u1", 0, [] {});
    t->PostToMain("OnMain", 0, [] {});
    Frame();
    const auto entries = eng::SdkJournal::Of("journalled");
    // Two deliveries give two entries: posting alone adds none.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].what, "OnSomething unit=u1");
    EXPECT_EQ(entries[0].kind, eng::SdkEntryKind::Callback);
    EXPECT_EQ(entries[0].thread, eng::SdkThreadKind::Worker);
    EXPECT_EQ(entries[1].thread, eng::SdkThreadKind::Main);
    EXPECT_EQ(entries[0].frame, eng::ServiceThread::Frame());
}

}  // namespace
