/*
 * Checks the runtime's clocks: scaled against unscaled time, the fixed step, calls delayed in real
 * seconds, the main thread test and the replaceable device clock. The tests drive time themselves
 * by stepping frames, so the results do not depend on how fast the machine is.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class Clocks : public EngineTest {};

TEST_F(Clocks, ScaledAndUnscaledClocksStaySeparate) {
    eng::Time::SetTimeScale(0.5f);
    // A frame is 1/64 s, which binary floating point holds exactly, so 64 of them add up to 1.0.
    Frames(64);
    EXPECT_DOUBLE_EQ(eng::Time::unscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(eng::Time::time(), 0.5);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), kFrame * 0.5f);
    EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), kFrame);
    EXPECT_EQ(eng::Time::frameCount(), 64);
}

TEST_F(Clocks, FixedStepsLandOnExactMultiples) {
    int steps = 0;
    rt->AddPhaseHook(eng::FramePhase::FixedStep, [&] { ++steps; });
    rt->RunFor(10.0, 1.0f / 60);
    EXPECT_EQ(steps, 500);
    // The step is 10 / 500 = 0.02 s, and frames of 1/60 s do not divide evenly into it. The exact
    // comparison would catch a fixed time that gathers rounding error from step to step.
    EXPECT_EQ(eng::Time::fixedTime(), 10.0);
}

TEST_F(Clocks, UnscaledCallsIgnoreTheTimeScaleAndRunInDueOrder) {
    eng::Time::SetTimeScale(0);
    std::vector<int> order;
    eng::CallAfterRealSeconds(0.5, [&] { order.push_back(2); });
    eng::CallAfterRealSeconds(0.25, [&] { order.push_back(1); });
    uint64_t cancelled = eng::CallAfterRealSeconds(0.25, [&] { order.push_back(99); });
    eng::CancelRealCall(cancelled);
    // 16 frames are 0.25 s: the first call is due, and the cancelled one with the same due time
    // must stay out.
    Frames(16);
    EXPECT_EQ(order, (std::vector<int>{1}));
    Frames(16);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Clocks, MainThreadIsTheRuntimesThread) {
    EXPECT_TRUE(eng::IsMainThread());
    // Starts as true so the check passes only if the thread has written false; join makes that
    // write visible here.
    bool other = true;
    std::thread([&] { other = eng::IsMainThread(); }).join();
    EXPECT_FALSE(other);
}

TEST_F(Clocks, DeviceClockCanBeReplaced) {
    auto fixed = std::make_shared<eng::FixedDeviceClock>(eng::DateTime(2026, 12, 26, 8, 0, 0),
                                                         eng::TimeSpan::FromHours(2));
    eng::Services::SetDeviceClock(fixed);
    EXPECT_EQ(eng::Services::Device().LocalNow().ToString(), "2026-12-26 08:00:00");
    EXPECT_EQ(eng::Services::Device().UtcNow().ToString(), "2026-12-26 06:00:00");
    eng::Services::SetDeviceClock(nullptr);
    EXPECT_GT(eng::Services::Device().UtcNow().Year(), 2000);
}

}  // namespace
