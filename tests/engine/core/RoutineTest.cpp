/*
 * Checks coroutines that components run across frames. StartCoroutine runs a routine at once up to
 * its first wait, and later frames resume it until it returns, throws or is stopped. The small
 * routines at the top report through counters and journals owned by the test and passed by
 * reference, so these must outlive the routine. Tests start one on host, step frames of 1/64 s and
 * compare what was reported with the handle's state. As the first step runs at the start, a
 * counter reads 1 + n after n frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

using Journal = std::vector<std::string>;

// Lets a test run code inside the Update phase of the next frame.
class RoutineHost : public eng::Behaviour {
    ENG_TYPE(RoutineHost, eng::Behaviour)
public:
    // The function is moved out and the member cleared before the call, so it runs once and may
    // itself set a new one for the next frame. The explicit nullptr is needed because a moved-from
    // std::function has an unspecified value.
    void Update() override {
        if (!nextUpdate) return;
        auto fn = std::move(nextUpdate);
        nextUpdate = nullptr;
        fn();
    }
    std::function<void()> nextUpdate;
};

// ---- routines used by the tests; state lives in the test, passed by reference ----

eng::Routine CountFrames(int& count) {
    // Has no end of its own, so it runs until something stops it. That makes it the probe for the
    // stopping tests: a count that no longer grows means the routine is gone.
    for (;;) {
        ++count;
        co_await eng::NextFrame();
    }
}

eng::Routine CountZeroSecondWaits(int& count) {
    for (;;) {
        ++count;
        co_await eng::Seconds(0);
    }
}

// The tag is taken by value so that it lives in the coroutine frame. A reference to the caller's
// temporary string would dangle after the first wait.
eng::Routine Note(Journal& j, std::string tag) {
    for (;;) {
        j.push_back(tag);
        co_await eng::NextFrame();
    }
}

// The wait is copied into the coroutine frame and stays valid while the routine is suspended on
// it.
template <class Wait>
eng::Routine AwaitThenFlag(Wait wait, bool& done) {
    co_await wait;
    done = true;
}

eng::Routine ChildWithWait(Journal& j) {
    j.push_back("child before");
    co_await eng::NextFrame();
    j.push_back("child after");
}

eng::Routine ChildWithoutWait(Journal& j) {
    j.push_back("child");
    co_return;
}

eng::Routine ParentOf(Journal& j, bool childWaits) {
    j.push_back("parent before");
    if (childWaits)
        co_await ChildWithWait(j);
    else
        co_await ChildWithoutWait(j);
    j.push_back("parent after");
}

// CountFrames does not return, so parentResumed can turn true only if stopping the child wrongly
// lets the parent go on.
eng::Routine ParentOfCounter(int& childCount, bool& parentResumed) {
    co_await CountFrames(childCount);
    parentResumed = true;
}

// With frames at 0 it throws before any wait, that is, while StartCoroutine is still on the stack.
eng::Routine ThrowAfterFrames(int frames, Journal& j) {
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
    j.push_back("throwing");
    throw std::runtime_error("boom in routine");
}

eng::Routine ThrowingChild() {
    co_await eng::NextFrame();
    throw std::runtime_error("boom in child");
}

eng::Routine ParentOfThrowingChild(Journal& j) {
    j.push_back("parent before");
    co_await ThrowingChild();
    j.push_back("parent after");
}

// The host sits on a child object so that tests can switch off or destroy either its own object or
// an ancestor.
class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = eng::GameObject::Create("parent");
        go = eng::GameObject::Create("host");
        go->transform()->SetParent(parent->transform());
        host = go->AddComponent<RoutineHost>();
    }

    eng::GameObject* parent = nullptr;
    eng::GameObject* go = nullptr;
    RoutineHost* host = nullptr;
    Journal journal;
};

TEST_F(RoutineTest, StepsUpToTheFirstWaitRunInsideStartCoroutine) {
    auto handle = host->StartCoroutine(ParentOf(journal, true));
    EXPECT_EQ(journal, (Journal{"parent before", "child before"}));
    EXPECT_TRUE(handle.IsRunning());

    // The child's end and the parent's next step fall in the same frame: returning from a nested
    // routine costs no extra frame.
    Frame();
    EXPECT_EQ(journal, (Journal{"parent before", "child before", "child after", "parent after"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, NestedChildThatNeverWaitsLetsTheParentGoOnInTheSameCall) {
    auto handle = host->StartCoroutine(ParentOf(journal, false));
    EXPECT_EQ(journal, (Journal{"parent before", "child", "parent after"}));
    // The handle converts to true although the routine has already ended. The conversion tells
    // that it was started, IsRunning whether it is still going.
    EXPECT_TRUE(handle);
    EXPECT_FALSE(handle.IsRunning());
}

// Holds a factory instead of a routine, since the routine needs the flag of the test that runs it
// and each run needs a fresh one.
struct WaitCase {
    const char* name;
    float timeScale;
    std::function<eng::Routine(bool&)> make;
    int framesToEnd;  // frames of 1/64 s until the routine ends
};
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, EndExactlyWhenTheirTimeIsUp) {
    const WaitCase& c = GetParam();
    eng::Time::SetTimeScale(c.timeScale);
    bool done = false;
    auto handle = host->StartCoroutine(c.make(done));
    ASSERT_FALSE(done);

    // Stopping one frame short and then running one more catches a wait that ends too early as
    // well as one that ends too late.
    Frames(c.framesToEnd - 1);
    EXPECT_FALSE(done);
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(handle.IsRunning());
}

// Frames last 1/64 s, a value binary floating point holds exactly, so sums of frames carry no
// rounding error. Half a second at double scale passes 1/32 s per frame and takes 16 frames. The
// real-time waits take 64 frames whatever the scale, even at 0.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineWaits,
    ::testing::Values(WaitCase{"NextFrame", 1, [](bool& d) { return AwaitThenFlag(eng::NextFrame(), d); }, 1},
                      WaitCase{"ZeroSecondsEndsNextFrame", 1,
                               [](bool& d) { return AwaitThenFlag(eng::Seconds(0), d); }, 1},
                      WaitCase{"OneSecond", 1, [](bool& d) { return AwaitThenFlag(eng::Seconds(1), d); }, 64},
                      WaitCase{"HalfSecondUnderDoubleTimeScale", 2,
                               [](bool& d) { return AwaitThenFlag(eng::Seconds(0.5), d); }, 16},
                      WaitCase{"RealSecondIgnoresHalfTimeScale", 0.5f,
                               [](bool& d) { return AwaitThenFlag(eng::RealSeconds(1), d); }, 64},
                      WaitCase{"RealSecondRunsWhileTimeIsStopped", 0,
                               [](bool& d) { return AwaitThenFlag(eng::RealSeconds(1), d); }, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, WaitOfTwoSecondsUnderHalfTimeScaleTakesFourRealSeconds) {
    eng::Time::SetTimeScale(0.5f);
    bool done = false;
    host->StartCoroutine(AwaitThenFlag(eng::Seconds(2), done));
    // Two scaled seconds at half scale are four real ones, or 256 frames, so frame 255 must still
    // be waiting.
    Frames(255);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(rt->clock.unscaledTime, 4.0);
    EXPECT_DOUBLE_EQ(rt->clock.time, 2.0);
}

TEST_F(RoutineTest, ScaledWaitNeverEndsWhileTimeIsStopped) {
    eng::Time::SetTimeScale(0);
    bool done = false;
    auto handle = host->StartCoroutine(AwaitThenFlag(eng::Seconds(0.1), done));
    Frames(640);
    EXPECT_FALSE(done);
    EXPECT_TRUE(handle.IsRunning());

    eng::Time::SetTimeScale(1);
    // At 1/64 s a frame, six frames give 0.09375 s and seven give 0.109375 s, the first total past
    // 0.1.
    Frames(7);
    EXPECT_TRUE(done);
}

// Routines are resumed later in the frame than Update, so a wait begun in Update meets that phase
// almost at once. It must count from the next frame, even when its time is zero.
TEST_F(RoutineTest, WaitsStartedInsideUpdateNeverEndInThatSameFrame) {
    bool zeroDone = false;
    bool nextDone = false;
    host->nextUpdate = [&] {
        host->StartCoroutine(AwaitThenFlag(eng::Seconds(0), zeroDone));
        host->StartCoroutine(AwaitThenFlag(eng::NextFrame(), nextDone));
    };
    Frame();  // Update starts them; the routine phase of this frame follows
    EXPECT_FALSE(zeroDone);
    EXPECT_FALSE(nextDone);
    Frame();
    EXPECT_TRUE(zeroDone);
    EXPECT_TRUE(nextDone);
}

// A zero wait is already over when the loop reaches it again, so resuming until nothing is due
// would spin forever within one frame.
TEST_F(RoutineTest, LoopOfZeroSecondWaitsResumesOncePerFrame) {
    int count = 0;
    host->StartCoroutine(CountZeroSecondWaits(count));
    EXPECT_EQ(count, 1);
    Frames(10);
    EXPECT_EQ(count, 11);
}

eng::Routine UntilReady(const bool& ready, int& tests, Journal& j) {
    j.push_back("before");
    co_await eng::Until([&] {
        ++tests;
        return ready;
    });
    j.push_back("after");
}

TEST_F(RoutineTest, UntilAlreadyTrueGoesOnWithoutWaiting) {
    bool ready = true;
    int tests = 0;
    host->StartCoroutine(UntilReady(ready, tests, journal));
    EXPECT_EQ(journal, (Journal{"before", "after"}));
    // The single test is the one made at the await, and the routine goes on within StartCoroutine.
    EXPECT_EQ(tests, 1);
}

TEST_F(RoutineTest, UntilIsTestedOnceAtTheAwaitThenOncePerFrameAndEndsInTheFrameItHolds) {
    bool ready = false;
    int tests = 0;
    host->StartCoroutine(UntilReady(ready, tests, journal));
    EXPECT_EQ(tests, 1);
    Frames(3);
    // One test at the await and one in each of three frames. The next frame makes the fifth, finds
    // it true and resumes the routine at once, after which the condition is not called again.
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(journal, (Journal{"before"}));

    ready = true;
    Frame();
    EXPECT_EQ(journal, (Journal{"before", "after"}));
    Frames(2);
    EXPECT_EQ(tests, 5);
}

eng::Routine UntilThatThrowsLater(int& tests) {
    co_await eng::Until([&]() -> bool {
        if (++tests > 1) throw std::runtime_error("bad condition");
        return false;
    });
}

TEST_F(RoutineTest, UntilWhoseConditionThrowsStopsThatRoutineOnly) {
    int tests = 0;
    int count = 0;
    auto bad = host->StartCoroutine(UntilThatThrowsLater(tests));
    host->StartCoroutine(CountFrames(count));
    Frames(3);
    EXPECT_FALSE(bad.IsRunning());
    // The second call throws and the third frame makes no further call, while the other routine
    // goes on to 1 + 3 = 4.
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
}

// The condition owns a share of `flag`; a wait that released it twice would
// free it while the test still holds it (AddressSanitizer reports the read;
// the use count shows it in any build).
eng::Routine UntilOwningFlag(std::shared_ptr<bool> flag, Journal& j) {
    // Kept as a named variable because Until refuses an owning temporary, as the assertions
    // further down require.
    auto raised = [flag] { return *flag; };
    // Drops the parameter's own share, so that what the routine still holds comes from the
    // condition alone.
    flag.reset();
    co_await eng::Until(raised);
    j.push_back("raised");
}

// Runs once to a normal end and once to a stop, since the captures are released along different
// paths: by the routine finishing, or by its suspended frame being destroyed.
TEST_F(RoutineTest, UntilWithAnOwningConditionReleasesItsCapturesOnceWhenItEndsOrIsStopped) {
    for (bool stop : {false, true}) {
        auto flag = std::make_shared<bool>(false);
        journal.clear();
        auto handle = host->StartCoroutine(UntilOwningFlag(flag, journal));
        Frames(2);
        EXPECT_GT(flag.use_count(), 1) << "the waiting routine holds its condition";
        if (stop)
            host->StopCoroutine(handle);
        else
            *flag = true;
        Frames(2);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(journal, stop ? Journal{} : Journal{"raised"});
        // Back to the test's own share. A leaked capture would leave the count higher, and a
        // double release would bring it too low.
        EXPECT_EQ(flag.use_count(), 1) << (stop ? "stopped" : "ended");
    }
}

// A temporary condition that owns something is refused: GCC 12 would destroy it twice.
using OwningCondition = decltype([p = std::shared_ptr<int>()] { return p != nullptr; });
using BorrowingCondition = decltype([] { return true; });
static_assert(!std::is_constructible_v<eng::Until, OwningCondition>);
// The same closure is accepted as an lvalue, which is how UntilOwningFlag passes it. The
// capture-free closure below owns nothing and may be a temporary.
static_assert(std::is_constructible_v<eng::Until, OwningCondition&>);
static_assert(std::is_constructible_v<eng::Until, BorrowingCondition>);

eng::Routine ReusedSecondsWait(int& laps) {
    eng::Seconds quarter(0.25);
    for (int i = 0; i < 3; ++i) {
        co_await quarter;
        ++laps;
    }
}

// Each lap is 0.25 s or 16 frames, so laps end at frames 16, 32 and 48. If the object kept its
// first start time, the later awaits would be over at once and the laps would come too early.
TEST_F(RoutineTest, WaitObjectAwaitedRepeatedlyMeasuresFromEachAwait) {
    int laps = 0;
    host->StartCoroutine(ReusedSecondsWait(laps));
    Frames(16);
    EXPECT_EQ(laps, 1);
    Frames(31);
    EXPECT_EQ(laps, 2);
    Frame();
    EXPECT_EQ(laps, 3);
}

TEST_F(RoutineTest, StoppingAParentAlsoStopsTheChildItAwaits) {
    int childCount = 0;
    bool parentResumed = false;
    auto handle = host->StartCoroutine(ParentOfCounter(childCount, parentResumed));
    Frames(2);
    EXPECT_EQ(childCount, 3);

    // The handle names the parent, but the one actually suspended in a frame wait is the nested
    // child, so the stop has to reach down to it.
    host->StopCoroutine(handle);
    Frames(3);
    EXPECT_EQ(childCount, 3);
    EXPECT_FALSE(parentResumed);
    EXPECT_FALSE(handle.IsRunning());
}

// Each way of stopping gets the same four pointers and uses the one it needs, so one test body can
// serve them all.
struct StopCase {
    const char* name;
    std::function<void(eng::GameObject* parent, eng::GameObject* go, RoutineHost* host,
                       const eng::RoutineHandle& handle)>
        stop;
    int resumesAfter;  // steps the routine still takes after the stop was asked
    bool reactivate;   // the object is switched back on afterwards
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineStops : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, AndStaysStopped) {
    const StopCase& c = GetParam();
    int count = 0;
    auto handle = host->StartCoroutine(CountFrames(count));
    Frames(2);
    ASSERT_EQ(count, 3);

    c.stop(parent, go, host, handle);
    Frame();
    // Two frames have brought the count to 3, so it may now read 3, or 4 when the case allows one
    // more step.
    EXPECT_EQ(count, 3 + c.resumesAfter);
    EXPECT_FALSE(handle.IsRunning());

    if (c.reactivate) {
        // Switches both objects on because the cases turn off different ones. Cases that destroy
        // something leave reactivate false, as these pointers may no longer be valid.
        parent->SetActive(true);
        go->SetActive(true);
        ASSERT_TRUE(go->activeInHierarchy());
    }
    // Being active again must not revive a routine that was stopped by the deactivation.
    Frames(5);
    EXPECT_EQ(count, 3 + c.resumesAfter);
    EXPECT_FALSE(handle.IsRunning());
}

// Destroy takes effect at the end of the frame, so the routine still gets its step in that frame
// and the count reaches 4. DestroyImmediate and the other ways allow no further step.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineStops,
    ::testing::Values(
        StopCase{"DeactivatingItsObject", [](auto*, auto* go, auto*, auto&) { go->SetActive(false); }, 0,
                 true},
        StopCase{"DeactivatingAnAncestor",
                 [](auto* parent, auto*, auto*, auto&) { parent->SetActive(false); }, 0, true},
        StopCase{"DestroyingItsObjectAtTheEndOfTheFrame",
                 [](auto*, auto* go, auto*, auto&) { eng::Destroy(go); }, 1, false},
        StopCase{"DestroyingItsObjectAtOnce",
                 [](auto*, auto* go, auto*, auto&) { eng::DestroyImmediate(go); }, 0, false},
        StopCase{"DestroyingItsAncestorAtOnce",
                 [](auto* parent, auto*, auto*, auto&) { eng::DestroyImmediate(parent); }, 0, false},
        StopCase{"DestroyingTheComponentAtOnce",
                 [](auto*, auto*, auto* host, auto&) { eng::DestroyImmediate(host); }, 0, false},
        StopCase{"StopCoroutineWithItsHandle",
                 [](auto*, auto*, auto* host, auto& handle) { host->StopCoroutine(handle); }, 0, false},
        StopCase{"StopAllCoroutines", [](auto*, auto*, auto* host, auto&) { host->StopAllCoroutines(); }, 0,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike deactivating the object, disabling the component leaves its routines alone: one step at
// the start and three frames give 4.
TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    int count = 0;
    auto handle = host->StartCoroutine(CountFrames(count));
    host->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    struct Case {
        const char* name;
        eng::GameObject* switchedOff;
    };
    for (const Case& c : {Case{"own object", go}, Case{"ancestor", parent}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        journal.clear();
        c.switchedOff->SetActive(false);

        auto handle = host->StartCoroutine(Note(journal, "ran"));
        // A refused start gives an empty handle, which is how a caller can tell it from a routine
        // that has already finished.
        EXPECT_FALSE(handle);
        EXPECT_FALSE(handle.IsRunning());
        // The object is switched on again to show that the refused routine was dropped, not put
        // off until later. It also readies the host for the next case.
        c.switchedOff->SetActive(true);
        Frames(2);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
    }
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    auto* other = eng::GameObject::Create("other")->AddComponent<RoutineHost>();
    int sameObject = 0;
    int otherObject = 0;
    host->StartCoroutine(CountFrames(sameObject));
    auto failing = host->StartCoroutine(ThrowAfterFrames(2, journal));
    other->StartCoroutine(CountFrames(otherObject));

    Frames(5);
    EXPECT_EQ(journal, (Journal{"throwing"}));
    EXPECT_FALSE(failing.IsRunning());
    // Both counters reach 1 + 5 = 6, so neither the neighbour on the same object nor the one on
    // another object lost a frame to the exception.
    EXPECT_EQ(sameObject, 6);
    EXPECT_EQ(otherObject, 6);
    auto errors = log.Lines(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom in routine"), std::string::npos) << errors[0];
}

TEST_F(RoutineTest, ExceptionBeforeTheFirstWaitStaysInsideStartCoroutine) {
    eng::RoutineHandle handle;
    // The handle is declared outside so that it can be checked after the macro. The exception must
    // end up in the log instead of reaching the code that started the routine.
    EXPECT_NO_THROW(handle = host->StartCoroutine(ThrowAfterFrames(0, journal)));
    EXPECT_EQ(journal, (Journal{"throwing"}));
    EXPECT_FALSE(handle.IsRunning());
    auto errors = log.Lines(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom in routine"), std::string::npos) << errors[0];
}

// The exception passes through the co_await into the parent, which does not catch it, so "parent
// after" is missing. One error line shows that it is reported where it leaves the outermost
// routine and not at both levels.
TEST_F(RoutineTest, ExceptionInANestedChildEndsTheParentAwaitingItAndIsLoggedOnce) {
    auto handle = host->StartCoroutine(ParentOfThrowingChild(journal));
    Frames(3);
    EXPECT_EQ(journal, (Journal{"parent before"}));
    EXPECT_FALSE(handle.IsRunning());
    auto errors = log.Lines(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom in child"), std::string::npos) << errors[0];
}

TEST_F(RoutineTest, SeveralRoutinesOfOneObjectRunSideBySideInStartOrder) {
    auto a = host->StartCoroutine(Note(journal, "a"));
    auto b = host->StartCoroutine(Note(journal, "b"));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a", "b", "a", "b", "a", "b"}));
    EXPECT_TRUE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());

    host->StopCoroutine(a);
    Frame();
    EXPECT_EQ(journal.back(), "b");
    // Six entries from the first two frames plus a single "b": stopping the first routine neither
    // skips nor repeats a turn of the second.
    EXPECT_EQ(journal.size(), 7u);
    EXPECT_TRUE(b.IsRunning());
}

// The routine's own frame must stay alive until its next wait even though its object is gone.
// After the destroy it touches just the journal, which belongs to the test, and no longer uses
// self.
eng::Routine EndOwnObject(RoutineHost* self, Journal& j, bool destroy) {
    j.push_back("before");
    if (destroy)
        eng::DestroyImmediate(self->gameObject());
    else
        self->gameObject()->SetActive(false);
    j.push_back("after");
    co_await eng::NextFrame();
    j.push_back("resumed");
}

TEST_F(RoutineTest, RoutineThatEndsItsOwnObjectRunsToItsNextWaitAndIsGone) {
    // Deactivation comes first because it can be undone for the second pass, while destruction
    // takes host and go with it.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        journal.clear();
        auto handle = host->StartCoroutine(EndOwnObject(host, journal, destroy));
        EXPECT_EQ(journal, (Journal{"before", "after"}));
        EXPECT_FALSE(handle.IsRunning());
        if (!destroy) go->SetActive(true);
        Frames(3);
        EXPECT_EQ(journal, (Journal{"before", "after"}));
    }
}

eng::Routine StartsAnother(RoutineHost* self, Journal& j) {
    co_await eng::NextFrame();
    j.push_back("outer");
    // The inner routine's first step runs nested inside this call, so its entry lands between the
    // two outer ones.
    self->StartCoroutine(Note(j, "inner"));
    j.push_back("outer again");
}

TEST_F(RoutineTest, RoutineStartedByAnotherRunsItsFirstStepsAtOnceAndWaitsFromThatFrame) {
    host->StartCoroutine(StartsAnother(host, journal));
    Frame();
    EXPECT_EQ(journal, (Journal{"outer", "inner", "outer again"}));
    // The inner routine was started while routines were being resumed, yet it did not get a second
    // turn in that frame. Its next entry comes here.
    Frame();
    EXPECT_EQ(journal, (Journal{"outer", "inner", "outer again", "inner"}));
}

}  // namespace
