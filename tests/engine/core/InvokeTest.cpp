/*
 * Checks delayed and repeating calls on components, made either by registered operation name or
 * with a callable under a free name. Most tests arm calls, run a known number of frames of 1/64 s
 * and compare the frame numbers noted by each call, so a delay of 0.25 is expected at frame 16.
 * Parameter tables cover scaled delays, ways to put a component to sleep, ways to destroy it, and
 * the points within a frame where a zero delay can be armed. The rest covers cancelling, the order
 * of calls due together, catching up with short periods, and calls that are refused or throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using FrameList = std::vector<int64_t>;
using Journal = std::vector<std::string>;

// Records the frame of every named call; hooks let a test arm calls inside a frame.
class InvokeTarget : public eng::Behaviour {
    ENG_TYPE(InvokeTarget, eng::Behaviour)
public:
    // Calls by name are looked up in this table. The last entry takes an int, so it is registered
    // but cannot be called without an argument, which one of the error cases needs.
    static void Operations(eng::OpTable<InvokeTarget>& ops) {
        ops("Fire", &InvokeTarget::Fire);
        ops("Other", &InvokeTarget::Other);
        ops("Take", &InvokeTarget::Take);
    }
    void Fire() {
        // Noting the frame and not just a count lets one comparison check how often, when and in
        // what grouping the calls came.
        fired.push_back(eng::Time::frameCount());
        if (counter != nullptr) ++*counter;
    }
    void Other() { others.push_back(eng::Time::frameCount()); }
    void Take(int) {}

    void Start() override { RunOnce(onStart); }
    void Update() override { RunOnce(onUpdate); }
    void LateUpdate() override { RunOnce(onLateUpdate); }

    FrameList fired;
    FrameList others;
    int* counter = nullptr;  // outlives the component, for tests that destroy it
    std::function<void()> onStart, onUpdate, onLateUpdate;

private:
    // The function is taken out and its slot emptied before it runs, so it runs only once and may
    // arm the same hook again from inside. Emptying the slot after the call would erase such a new
    // hook. The explicit null is needed because a moved-from std::function has no guaranteed
    // state.
    static void RunOnce(std::function<void()>& fn) {
        if (!fn) return;
        auto f = std::move(fn);
        fn = nullptr;
        f();
    }
};

// Registers no operations of its own.
class InvokeTargetDerived : public InvokeTarget {
    // Names InvokeTarget as its base type, which gives the lookup of an operation a path to the
    // table registered there.
    ENG_TYPE(InvokeTargetDerived, InvokeTarget)
};

class InvokeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = eng::GameObject::Create("parent");
        go = eng::GameObject::Create("target");
        // The target gets a parent so that tests can deactivate or destroy an ancestor as well as
        // the object itself.
        go->transform()->SetParent(parent->transform());
        target = go->AddComponent<InvokeTarget>();
    }

    // A callable that notes the frame it ran in.
    std::function<void()> NoteFrame(FrameList& into) {
        // The list is captured by reference, so it must live at least as long as the pending call
        // can still fire.
        return [&into] { into.push_back(eng::Time::frameCount()); };
    }

    eng::GameObject* parent = nullptr;
    eng::GameObject* go = nullptr;
    InvokeTarget* target = nullptr;
};

struct DelayCase {
    const char* name;
    // Seconds of scaled game time. The expected frame is delay * 64 / timeScale, and at least 1,
    // since the first chance to fire is in the first frame.
    double delay;
    float timeScale;
    int64_t frame;  // of 1/64 s
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeDelays : public InvokeTest, public ::testing::WithParamInterface<DelayCase> {};

// Each case is armed both by operation name and with a callable, since the two forms must keep the
// same timing.
TEST_P(InvokeDelays, FireOnceWhenTheirScaledDelayIsUp) {
    const DelayCase& c = GetParam();
    eng::Time::SetTimeScale(c.timeScale);
    FrameList byCallable;
    target->Invoke("Fire", c.delay);
    target->Invoke("Work", c.delay, NoteFrame(byCallable));
    EXPECT_TRUE(target->IsInvoking("Fire"));
    EXPECT_TRUE(target->IsInvoking("Work"));

    // The extra 20 frames leave room for a wrong second firing. Comparing with a list of one entry
    // then checks both the frame and that the call came once.
    Frames(static_cast<int>(c.frame) + 20);
    EXPECT_EQ(target->fired, FrameList{c.frame});
    EXPECT_EQ(byCallable, FrameList{c.frame});
    EXPECT_FALSE(target->IsInvoking("Fire"));
    EXPECT_FALSE(target->IsInvoking());
}

// For example, one second at half speed gains 1/128 s per frame and is due at frame 128, while a
// quarter second at double speed gains 1/32 s per frame and is due at frame 8.
INSTANTIATE_TEST_SUITE_P(Invoke, InvokeDelays,
                         ::testing::Values(DelayCase{"NegativeDelayActsAsZero", -3, 1, 1},
                                           DelayCase{"OneSecond", 1, 1, 64},
                                           DelayCase{"OneSecondUnderHalfTimeScale", 1, 0.5f, 128},
                                           DelayCase{"QuarterSecondUnderDoubleTimeScale", 0.25, 2, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeTest, NothingFiresWhileTimeIsStopped) {
    eng::Time::SetTimeScale(0);
    target->Invoke("Fire", 0.25);
    // At normal speed the call would be due at frame 16. Ten seconds' worth of frames pass without
    // it, yet it must stay pending and not be dropped.
    Frames(640);
    EXPECT_TRUE(target->fired.empty());
    EXPECT_TRUE(target->IsInvoking("Fire"));
}

TEST_F(InvokeTest, RepeatingCallsFireAtTheFirstDelayThenEveryPeriod) {
    FrameList byCallable;
    target->InvokeRepeating("Fire", 0.25, 0.5);
    target->InvokeRepeating("Work", 0.25, 0.5, NoteFrame(byCallable));
    Frames(80);
    // The first delay is 0.25 * 64 = 16 frames and the period is 0.5 * 64 = 32, giving 16, 48 and
    // 80. The last one falls exactly on the final frame run.
    EXPECT_EQ(target->fired, (FrameList{16, 48, 80}));
    EXPECT_EQ(byCallable, (FrameList{16, 48, 80}));
    EXPECT_TRUE(target->IsInvoking("Fire"));
    EXPECT_TRUE(target->IsInvoking("Work"));
}

TEST_F(InvokeTest, RepeatingCallCancelledFromItsOwnCallStops) {
    int calls = 0;
    target->InvokeRepeating("Tick", 0, 0.25, [&] {
        // Cancelling happens while the call itself is running, so the scheduler must not put it
        // back for another turn afterwards. Left alone, it would have run 13 times in these 200
        // frames.
        if (++calls == 3) target->CancelInvoke("Tick");
    });
    Frames(200);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(target->IsInvoking("Tick"));
}

TEST_F(InvokeTest, EachInvokeUnderOneNameAddsItsOwnPendingCall) {
    target->Invoke("Fire", 0.25);
    target->Invoke("Fire", 0.25);
    target->Invoke("Fire", 0.5);
    Frames(16);
    // Two calls with the same name and delay both fire in frame 16. The third is still pending, so
    // the name continues to count as invoking.
    EXPECT_EQ(target->fired, (FrameList{16, 16}));
    EXPECT_TRUE(target->IsInvoking("Fire"));
    Frames(16);
    EXPECT_EQ(target->fired, (FrameList{16, 16, 32}));
    EXPECT_FALSE(target->IsInvoking("Fire"));
}

TEST_F(InvokeTest, CancelInvokeByNameCancelsEveryCallOfThatNameOnly) {
    FrameList work;
    target->Invoke("Fire", 0.25);
    // A single and a repeating call share the name, and one cancel has to remove both while the
    // calls under other names go on.
    target->InvokeRepeating("Fire", 0.1, 0.1);
    target->Invoke("Other", 0.25);
    target->Invoke("Work", 0.25, NoteFrame(work));

    target->CancelInvoke("Fire");
    EXPECT_FALSE(target->IsInvoking("Fire"));
    EXPECT_TRUE(target->IsInvoking("Other"));
    target->CancelInvoke("Fire");  // again: nothing left, nothing happens
    target->CancelInvoke("NeverInvoked");
    EXPECT_TRUE(target->IsInvoking());

    Frames(32);
    EXPECT_TRUE(target->fired.empty());
    EXPECT_EQ(target->others, FrameList{16});
    EXPECT_EQ(work, FrameList{16});
    // Cancelling a name with nothing pending, or one never used, is not an error and must leave no
    // log entry.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InvokeTest, CancelInvokeWithoutNameCancelsEverythingOfThatComponentOnly) {
    auto* other = eng::GameObject::Create("other")->AddComponent<InvokeTarget>();
    target->Invoke("Fire", 0.25);
    target->InvokeRepeating("Other", 0, 0.1);
    // The same name on another component shows that pending calls belong to the component they
    // were armed on; this one must survive.
    other->Invoke("Fire", 0.25);

    target->CancelInvoke();
    EXPECT_FALSE(target->IsInvoking());
    EXPECT_TRUE(other->IsInvoking());
    Frames(32);
    EXPECT_TRUE(target->fired.empty());
    EXPECT_TRUE(target->others.empty());
    EXPECT_EQ(other->fired, FrameList{16});
}

TEST_F(InvokeTest, CancellingFromACallDropsACallDueLaterInTheSameFrame) {
    Journal order;
    // Both calls are due within the first frame of about 0.0156 s. The second is already due when
    // the first one cancels it, so the cancel must take effect in the middle of the phase.
    target->Invoke("First", 0.005, [&] {
        order.push_back("first");
        target->CancelInvoke("Second");
    });
    target->Invoke("Second", 0.01, [&] { order.push_back("second"); });
    Frames(3);
    EXPECT_EQ(order, Journal{"first"});
}

TEST_F(InvokeTest, UnknownOrMismatchedOperationLogsAnErrorAndSchedulesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arm;
        const char* opName;
    };
    // Each case arms a call that must be refused, and names the operation that should appear in
    // the error.
    const Case cases[] = {
        {"unknown name", [&] { target->Invoke("Missing", 0); }, "Missing"},
        {"unknown repeating", [&] { target->InvokeRepeating("Missing", 0, 1); }, "Missing"},
        {"operation taking an argument", [&] { target->Invoke("Take", 0); }, "Take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for every case so that the count of one error belongs to that case alone.
        log.Clear();
        c.arm();
        EXPECT_FALSE(target->IsInvoking(c.opName));
        auto errors = log.Lines(eng::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.opName), std::string::npos) << errors[0];
    }
    Frames(2);
    EXPECT_FALSE(target->IsInvoking());
}

TEST_F(InvokeTest, OperationRegisteredOnABaseTypeIsFoundFromADerivedOne) {
    auto* derived = eng::GameObject::Create("derived")->AddComponent<InvokeTargetDerived>();
    derived->Invoke("Fire", 0);
    Frame();
    // The derived type has no table entry for this name, so the call must be found through its
    // base and run as usual in the first frame.
    EXPECT_EQ(derived->fired, FrameList{1});
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

struct KeepCase {
    const char* name;
    // Receives the parent, the object and the component, so each case can choose at which level
    // the component is put to sleep.
    std::function<void(eng::GameObject* parent, eng::GameObject* go, InvokeTarget* target)> sleep;
};
void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeKeepsFiring : public InvokeTest, public ::testing::WithParamInterface<KeepCase> {};

// Unlike Update, pending calls do not depend on the component being enabled or active; the turns
// at frames 16, 32 and 48 must all arrive.
TEST_P(InvokeKeepsFiring, WhileTheComponentCannotRun) {
    target->InvokeRepeating("Fire", 0.25, 0.25);
    GetParam().sleep(parent, go, target);
    Frames(48);
    EXPECT_EQ(target->fired, (FrameList{16, 32, 48}));
    EXPECT_TRUE(target->IsInvoking("Fire"));
}

INSTANTIATE_TEST_SUITE_P(
    Invoke, InvokeKeepsFiring,
    ::testing::Values(KeepCase{"ComponentDisabled", [](auto*, auto*, auto* t) { t->SetEnabled(false); }},
                      KeepCase{"ObjectInactive", [](auto*, auto* go, auto*) { go->SetActive(false); }},
                      KeepCase{"AncestorInactive",
                               [](auto* parent, auto*, auto*) { parent->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    std::function<void(eng::GameObject* parent, eng::GameObject* go, InvokeTarget* target)> end;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeStops : public InvokeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(InvokeStops, OnceTheComponentIsGone) {
    int byOperation = 0;
    int byCallable = 0;
    // The counts live in the test because the component's own lists cannot be read once it has
    // been destroyed.
    target->counter = &byOperation;
    target->InvokeRepeating("Fire", 0.25, 0.25);
    target->InvokeRepeating("Work", 0.25, 0.25, [&] { ++byCallable; });
    Frames(16);
    // Both calls had exactly one turn, at frame 16. The assertion makes sure that they were really
    // running before the component is removed.
    ASSERT_EQ(byOperation, 1);

    GetParam().end(parent, go, target);
    Frames(64);  // frees the component, then would reach several more due times
    EXPECT_EQ(byOperation, 1);
    EXPECT_EQ(byCallable, 1);
}

// Covers deferred and immediate removal of the component, its object or its parent. The next turn
// is due at frame 32, long after a deferred destroy has taken effect at the end of frame 17.
INSTANTIATE_TEST_SUITE_P(
    Invoke, InvokeStops,
    ::testing::Values(EndCase{"ComponentDestroyed", [](auto*, auto*, auto* t) { eng::Destroy(t); }},
                      EndCase{"ComponentDestroyedAtOnce",
                              [](auto*, auto*, auto* t) { eng::DestroyImmediate(t); }},
                      EndCase{"ObjectDestroyed", [](auto*, auto* go, auto*) { eng::Destroy(go); }},
                      EndCase{"AncestorDestroyedAtOnce",
                              [](auto* parent, auto*, auto*) { eng::DestroyImmediate(parent); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeTest, CallOfAComponentDestroyedByAnEarlierCallOfTheSameFrameDoesNotRun) {
    auto* victim = eng::GameObject::Create("victim")->AddComponent<InvokeTarget>();
    int victimCalls = 0;
    victim->counter = &victimCalls;
    // Due at 0.005 against 0.01 for the victim, so within the same frame the object is destroyed
    // first and its call, already due, must be skipped.
    target->Invoke("Kill", 0.005, [victim] { eng::DestroyImmediate(victim->gameObject()); });
    victim->Invoke("Fire", 0.01);
    Frames(3);
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(InvokeTest, CallsDueInOneFrameRunInDueTimeThenSchedulingOrder) {
    Journal order;
    // The tag is captured by value because it is a parameter that is gone once note returns; the
    // journal outlives the calls and is captured by reference.
    auto note = [&](const char* tag) { return [&order, tag] { order.push_back(tag); }; };
    auto* other = eng::GameObject::Create("other")->AddComponent<InvokeTarget>();
    // All fall due within the first frame (1/64 s).
    target->Invoke("c1", 0.010, note("c1"));
    other->Invoke("a", 0.005, note("a"));
    target->InvokeRepeating("e", 0.015, 10, note("e"));
    // The three calls at 0.010 are spread over two components and armed in the order c1, c2, c3.
    // That order must hold across components and not just within each one.
    target->Invoke("c2", 0.010, note("c2"));
    other->Invoke("zero", 0, note("zero"));
    other->Invoke("c3", 0.010, note("c3"));
    Frame();
    EXPECT_EQ(order, (Journal{"zero", "a", "c1", "c2", "c3", "e"}));
}

TEST_F(InvokeTest, VeryLargeDelaysArePendingAndNeverFire) {
    target->Invoke("Fire", 6e10);
    target->InvokeRepeating("Other", 6e10, 6e10);
    FrameList once;
    // Its first turn comes in frame 1 and only the next one lies far ahead, so this checks a huge
    // period apart from a huge first delay.
    target->InvokeRepeating("Once", 0, 6e10, NoteFrame(once));
    Frames(128);
    EXPECT_TRUE(target->fired.empty());
    EXPECT_TRUE(target->others.empty());
    EXPECT_EQ(once, FrameList{1});
    EXPECT_TRUE(target->IsInvoking("Fire"));
    EXPECT_TRUE(target->IsInvoking("Other"));
    EXPECT_TRUE(target->IsInvoking("Once"));
    EXPECT_TRUE(log.Entries().empty());

    target->CancelInvoke();
    EXPECT_FALSE(target->IsInvoking());
}

eng::Routine InvokeFromRoutine(InvokeTarget* t) {
    // Started before the first frame, the routine goes on after this wait during frame 1 and arms
    // its call there, still ahead of that frame's timers.
    co_await eng::NextFrame();
    t->Invoke("Fire", 0);
}

struct ZeroCase {
    const char* name;
    std::function<void(InvokeTest&, InvokeTarget*)> arm;
    int64_t frame;
};
void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeZeroDelay : public InvokeTest, public ::testing::WithParamInterface<ZeroCase> {};

// The cases together fix where timers run within a frame: after Start, Update and routine steps,
// but before LateUpdate, whose calls have to wait for the next frame.
TEST_P(InvokeZeroDelay, FiresInTheFirstTimerPhaseAfterItIsArmed) {
    GetParam().arm(*this, target);
    Frames(3);
    EXPECT_EQ(target->fired, FrameList{GetParam().frame});
}

INSTANTIATE_TEST_SUITE_P(
    Invoke, InvokeZeroDelay,
    ::testing::Values(ZeroCase{"ArmedInStartFiresThatFrame",
                               [](auto&, auto* t) { t->onStart = [t] { t->Invoke("Fire", 0); }; }, 1},
                      ZeroCase{"ArmedInUpdateFiresThatFrame",
                               [](auto& f, auto* t) {
                                   // A whole frame passes first so that the component has already
                                   // started. The hook then runs in the Update of frame 2, and the
                                   // call is expected in that same frame.
                                   f.Frame();
                                   t->onUpdate = [t] { t->Invoke("Fire", 0); };
                               },
                               2},
                      ZeroCase{"ArmedByARoutineStepFiresThatFrame",
                               [](auto&, auto* t) { t->StartCoroutine(InvokeFromRoutine(t)); }, 1},
                      ZeroCase{"ArmedInLateUpdateFiresNextFrame",
                               [](auto&, auto* t) { t->onLateUpdate = [t] { t->Invoke("Fire", 0); }; }, 2},
                      ZeroCase{"ArmedBetweenFramesFiresNextFrame",
                               [](auto& f, auto* t) {
                                   // With frame 1 already over, the call cannot fire at once in
                                   // the arming code; it waits for the timers of frame 2.
                                   f.Frame();
                                   t->Invoke("Fire", 0);
                               },
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeTest, ZeroDelayCallThatArmsItselfAgainRunsOncePerFrame) {
    FrameList frames;
    std::function<void()> again = [&] {
        frames.push_back(eng::Time::frameCount());
        // A call armed during the timer phase must wait for the next frame even with no delay; if
        // it joined the running phase, all 100 turns would come in frame 1.
        if (frames.size() < 100) target->Invoke("Again", 0, again);  // bounded so a fault cannot hang
    };
    target->Invoke("Again", 0, again);
    Frames(3);
    EXPECT_EQ(frames, (FrameList{1, 2, 3}));
    EXPECT_TRUE(target->IsInvoking("Again"));
}

TEST_F(InvokeTest, RepeatingCallWithPeriodBelowAFrameCatchesUpWithGameTime) {
    // Four turns per 1/64 s frame, each in its place among the calls due at the same time.
    std::vector<std::string> order;
    target->InvokeRepeating("a", 1.0 / 64, 1.0 / 64, [&] { order.push_back("a"); });
    // Its fourth turn in each frame falls due at the same moment as "a" and "b". It was armed
    // between them, and neither of those may lose its place or its turn because of it.
    target->InvokeRepeating("Fire", 1.0 / 256, 1.0 / 256);
    target->InvokeRepeating("b", 1.0 / 64, 1.0 / 64, [&] { order.push_back("b"); });
    Frames(3);
    EXPECT_EQ(target->fired, (FrameList{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
    eng::Time::SetTimeScale(2);
    Frame();
    // At double speed a frame covers 1/32 s, which holds eight periods of 1/256 s, added to the
    // twelve turns from the first three frames.
    EXPECT_EQ(target->fired.size(), 12u + 8u);
}

TEST_F(InvokeTest, RepeatingCallWithAPeriodOfZeroOrLessIsRefused) {
    for (double period : {0.0, -1.0}) {
        target->InvokeRepeating("Fire", 0, period);
        target->InvokeRepeating("Work", 0, period, [] {});
    }
    EXPECT_FALSE(target->IsInvoking());
    // Two periods, each tried by name and with a callable, give four refusals with one error
    // apiece.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 4u);
    Frame();
    EXPECT_TRUE(target->fired.empty());
}

TEST_F(InvokeTest, ThrowingCallIsLoggedWithItsNameAndLaterCallsRunOn) {
    Journal order;
    // The failing call first schedules many more, so the timer list grows under it.
    target->Invoke("Boom", 0.005, [&] {
        // These are due only after 100 seconds and never run here. They are armed before the throw
        // so that the running call's own entry has to stay usable while the list changes.
        for (int i = 0; i < 64; ++i) target->Invoke("Filler", 100, [] {});
        throw std::runtime_error("bad call");
    });
    target->Invoke("After", 0.01, [&] { order.push_back("after"); });
    Frame();
    // The exception must stay inside its own call: the later one still runs in the same frame, and
    // the single error carries both the call's name and the exception's text.
    EXPECT_EQ(order, Journal{"after"});
    auto errors = log.Lines(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Boom"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("bad call"), std::string::npos) << errors[0];
}

}  // namespace
