/*
 * Steps the engine frame by frame and records when delayed calls run, in what order, and whether
 * they run at all. The delays are multiples of the 1/64 second frame, so the expected frame
 * numbers are exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Tweens;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DelayedCall = TweenTest;

// 0.5 seconds at 64 frames per second is frame 32. Counted in scaled time it would be frame 128,
// far past the 40 frames run here.
TEST_F(DelayedCall, DelayedCall_CountsUnscaledTime) {
    eng::Time::SetTimeScale(0.25f);
    int64_t ranAt = -1;
    Tweens::DelayedCall(0.5f, [&] { ranAt = eng::Time::frameCount(); });
    Frames(40);
    EXPECT_EQ(ranAt, 32);
}

TEST_F(DelayedCall, DelayedCall_OfZeroOrLessRunsAtTheNextUpdate) {
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        std::vector<int64_t> ran;
        InUpdate([&] {
            Tweens::DelayedCall(delay, [&] {
                ran.push_back(eng::Time::frameCount());
                // Asked for from inside the library's update: the next frame's update.
                Tweens::DelayedCall(delay, [&] { ran.push_back(eng::Time::frameCount()); });
            });
        });
        int64_t frame = eng::Time::frameCount() + 1;
        Frames(3);
        // The call made during an update runs in that same frame. The nested one waits a frame, so
        // a callback that keeps asking for a zero delay cannot trap the update in a loop.
        EXPECT_THAT(ran, ElementsAre(frame, frame + 1));
    }
}

TEST_F(DelayedCall, DelayedCall_DueCallsRunInCreationOrderSeeingEachOther) {
    bool sent = false;
    std::vector<std::string> log;
    auto once = [&](const char* who) {
        if (sent) return;
        sent = true;
        log.push_back(who);
    };
    Tweens::DelayedCall(0.25f, [&] { once("first"); });
    Tweens::DelayedCall(0.25f, [&] { once("second"); });
    Frames(16);
    EXPECT_THAT(log, ElementsAre("first"));
}

TEST_F(DelayedCall, DelayedCall_KilledOrOwnedByADestroyedObjectNeverRuns) {
    std::vector<std::string> ran;
    auto killed = Tweens::DelayedCall(0.25f, [&] { ran.push_back("killed"); });
    auto* owner = eng::GameObject::Create("owner");
    Tweens::DelayedCall(0.25f, [&] { ran.push_back("owned"); }).SetOwner(owner);
    // Four frames are well short of the 16 that 0.25 seconds takes, so both calls are still
    // waiting when they are cancelled.
    Frames(4);
    killed.Kill();
    eng::Destroy(owner);
    Frames(40);
    EXPECT_THAT(ran, IsEmpty());
}

}  // namespace
