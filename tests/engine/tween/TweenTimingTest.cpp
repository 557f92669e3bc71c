/*
 * Checks when tweens start, step and end, and which values they write on the way. Each test makes
 * tweens, runs a counted number of frames and compares the result with a value worked out by hand.
 * A frame is 1/64 s, which binary floating point holds exactly, so many ends can be tested to the
 * frame: 0.5 s is 32 frames. Linear easing is set where a midpoint must be easy to compute;
 * otherwise the default easing applies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::Tweens;

using TweenTiming = TweenTest;

TEST_F(TweenTiming, Tween_MoveReachesItsEndExactlyAtItsDuration) {
    auto h = Tweens::Move(tf, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    // 16 of 32 frames is half the way, x = 5. After 31 the tween must still be active, and the
    // 32nd ends it on exactly 10.
    Frames(16);
    EXPECT_FLOAT_EQ(tf->position().x, 5.0f);
    Frames(15);
    EXPECT_TRUE(h.IsActive());
    Frame();
    EXPECT_FLOAT_EQ(tf->position().x, 10.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTiming, Tween_DefaultEasingIsOutQuad) {
    Tweens::Move(tf, {8, 0, 0}, 1.0f);
    // Half of the 64 frames. OutQuad gives 1 - (1 - 0.5)^2 = 0.75 there, where linear would give
    // 4.
    Frames(32);
    EXPECT_FLOAT_EQ(tf->position().x, 6.0f);  // 8 * 0.75
}

TEST_F(TweenTiming, Tween_MadeDuringAFrameCountsFromThatFrame) {
    eng::TweenHandle h;
    InUpdate([&] { h = Tweens::MoveX(tf, 1, 0.5f); });
    Frame();  // made here; none of this frame's time counts
    // With the frame of its making left out, the tween needs 32 more: still active after 31, over
    // after the next.
    Frames(31);
    EXPECT_TRUE(h.IsActive());
    Frame();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(tf->position().x, 1.0f);
}

TEST_F(TweenTiming, Tween_OfZeroLengthCompletesOnItsFirstUpdate) {
    int completions = 0;
    // Made inside Update, which runs before the tween step of the same frame. Zero length needs no
    // time, so that one frame is enough to complete it.
    InUpdate([&] { Tweens::Scale(tf, 0.0f, 0).OnComplete([&] { ++completions; }); });
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tf->localScale(), glm::vec3(0));
}

TEST_F(TweenTiming, Tween_StartDelayReadsTheStartValueWhenItEnds) {
    int64_t startedAt = -1;
    // The 0.25 s delay fills frames 1 to 16 and the move frames 17 to 32. OnStart marks the end of
    // the delay, not the moment the tween was made.
    Tweens::MoveX(tf, 10, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] {
        startedAt = eng::Time::frameCount();
    });
    Frames(8);
    tf->SetPosition({4, 0, 0});  // moved by someone else during the delay
    Frames(8);
    EXPECT_EQ(startedAt, 16);
    // Frame 16 used up the delay and left no time for the move, so x is still the start value.
    EXPECT_FLOAT_EQ(tf->position().x, 4.0f);
    Frames(8);
    // Halfway from the value read at the start: 4 + (10 - 4) * 0.5 = 7. A start read when the
    // tween was made would give 5.
    EXPECT_FLOAT_EQ(tf->position().x, 7.0f);
}

TEST_F(TweenTiming, Tween_ScaledTimeStopsWithTheTimeScaleUnscaledRunsOn) {
    auto* other = eng::GameObject::Create("other")->transform();
    eng::Time::SetTimeScale(0);
    auto scaled = Tweens::MoveX(tf, 1, 0.1f);
    auto unscaled = Tweens::MoveX(other, 1, 0.1f).SetUnscaledTime();
    // 10 frames are 0.156 s, more than either tween's 0.1 s, so the scaled one is held back by the
    // time scale alone.
    Frames(10);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FLOAT_EQ(tf->position().x, 0.0f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_FLOAT_EQ(other->position().x, 1.0f);
}

TEST_F(TweenTiming, Tween_LoopsRestartGoBackOrAddUp) {
    struct Case {
        eng::LoopType type;
        float inSecondLoop;  // a quarter into the second loop
        float atEnd;
    };
    // One loop is 16 frames, so frame 20 is a quarter into the second. Restart runs 0 to 4 again
    // and reads 1, Yoyo runs 4 back to 0 and reads 3, Incremental runs 4 to 8 and reads 5.
    const std::vector<Case> cases = {
        {eng::LoopType::Restart, 1, 4},
        {eng::LoopType::Yoyo, 3, 0},
        {eng::LoopType::Incremental, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.type));
        // The case before leaves x at its own end value, and the next tween would start from
        // there.
        tf->SetPosition({0, 0, 0});
        auto h = Tweens::MoveX(tf, 4, 0.25f).SetEase(Ease::Linear).SetLoops(2, c.type);
        Frames(20);  // 0.3125 s
        EXPECT_FLOAT_EQ(tf->position().x, c.inSecondLoop);
        Frames(12);
        EXPECT_FLOAT_EQ(tf->position().x, c.atEnd);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTiming, Tween_EndlessYoyoNeverCompletes) {
    bool completed = false;
    // A loop count of -1 means no end. Each leg lasts 0.5 s, so 10 s is 20 legs, an even number,
    // and the next one goes outward again.
    auto h = Tweens::LocalMove(tf, {0, 1, 0}, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, eng::LoopType::Yoyo)
                 .OnComplete([&] { completed = true; });
    Frames(64 * 10 + 16);  // 10.25 s: a quarter-second into an outward leg
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(tf->localPosition().y, 0.5f);
}

TEST_F(TweenTiming, Tween_SpeedBasedTakesDistanceOverSpeed) {
    // The third argument is now a speed. The distance is sqrt(36 + 64) = 10, so the move takes 0.5
    // s, or 32 frames.
    auto h = Tweens::Move(tf, {6, 8, 0}, 20.0f).SetSpeedBased();  // 10 units at 20 per second
    Frames(31);
    EXPECT_TRUE(h.IsActive());
    Frame();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTiming, Tween_RelativeEndIsAnOffsetFromTheStart) {
    tf->SetPosition({1, 5, 0});
    // Ends at 5 + 100 = 105; x and z keep their values.
    Tweens::MoveY(tf, 100, 0.5f).SetRelative();
    Frames(32);
    EXPECT_EQ(tf->position(), glm::vec3(1, 105, 0));
}

TEST_F(TweenTiming, Tween_TheLatestStartedOfTwoWritersWins) {
    // Both tweens write x each frame, in the order they were started, so the later one overwrites
    // the earlier.
    Tweens::MoveX(tf, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(tf, -10, 0.5f).SetEase(Ease::Linear);
    Frames(16);
    // The second started from what the first had just written in the same step.
    const float start = 10.0f / 64.0f;
    // The second is halfway after 16 of its 32 frames: 0.15625 + (-10 - 0.15625) * 0.5 =
    // -4.921875.
    EXPECT_FLOAT_EQ(tf->position().x, start + (-10.0f - start) * 0.5f);
    Frames(16);
    EXPECT_FLOAT_EQ(tf->position().x, -10.0f);
    Frame();  // the second is over: the first writes alone again
    // The first kept its own start value of 0 and its own time, so x jumps from -10 to 10 * 33/64
    // = 5.15625.
    EXPECT_NEAR(tf->position().x, 33.0f / 64.0f * 10.0f, 1e-5f);
}

TEST_F(TweenTiming, Tween_KeepsRunningOnAnInactiveObject) {
    // Deactivating the object must neither pause nor end its tweens; destroying it is what ends
    // them.
    mover->SetActive(false);
    bool completed = false;
    Tweens::ScaleY(tf, -1, 0.25f).OnComplete([&] { completed = true; });
    Frames(16);
    EXPECT_TRUE(completed);
    EXPECT_EQ(tf->localScale(), glm::vec3(1, -1, 1));
}

TEST_F(TweenTiming, Tween_EachTransformKindWritesOnlyItsProperty) {
    struct Case {
        const char* name;
        std::function<eng::TweenHandle(eng::Transform*)> make;
        // Reads the space that the tween writes, world or local, or the scale.
        std::function<glm::vec3(eng::Transform*)> read;
        glm::vec3 expected;
    };
    auto world = [](eng::Transform* t) { return t->position(); };
    auto local = [](eng::Transform* t) { return t->localPosition(); };
    auto scale = [](eng::Transform* t) { return t->localScale(); };
    // The child starts at local (1, 2, 3) under a parent at x = 10, so at world (11, 2, 3). The
    // two spaces differ in x, which shows a tween that writes the wrong one: MoveY must leave
    // world x at 11, LocalMoveY local x at 1.
    const std::vector<Case> cases = {
        {"Move",
         [](auto* t) {
             return Tweens::Move(t, {20, 21, 22}, 0.1f);
         },
         world,
         {20, 21, 22}},
        {"MoveX", [](auto* t) { return Tweens::MoveX(t, 20, 0.1f); }, world, {20, 2, 3}},
        {"MoveY", [](auto* t) { return Tweens::MoveY(t, 20, 0.1f); }, world, {11, 20, 3}},
        {"MoveZ", [](auto* t) { return Tweens::MoveZ(t, 20, 0.1f); }, world, {11, 2, 20}},
        {"LocalMove",
         [](auto* t) {
             return Tweens::LocalMove(t, {0, 0, 0}, 0.1f);
         },
         local,
         {0, 0, 0}},
        {"LocalMoveX", [](auto* t) { return Tweens::LocalMoveX(t, 7, 0.1f); }, local, {7, 2, 3}},
        {"LocalMoveY", [](auto* t) { return Tweens::LocalMoveY(t, 7, 0.1f); }, local, {1, 7, 3}},
        {"LocalMoveZ", [](auto* t) { return Tweens::LocalMoveZ(t, 7, 0.1f); }, local, {1, 2, 7}},
        {"Scale uniform", [](auto* t) { return Tweens::Scale(t, 2.0f, 0.1f); }, scale, {2, 2, 2}},
        {"Scale per axis",
         [](auto* t) { return Tweens::Scale(t, glm::vec3(1.2f, 1, 1), 0.1f); },
         scale,
         {1.2f, 1, 1}},
        {"ScaleX", [](auto* t) { return Tweens::ScaleX(t, -3, 0.1f); }, scale, {-3, 1, 1}},
        {"ScaleY", [](auto* t) { return Tweens::ScaleY(t, -3, 0.1f); }, scale, {1, -3, 1}},
        {"ScaleZ", [](auto* t) { return Tweens::ScaleZ(t, -3, 0.1f); }, scale, {1, 1, -3}},
    };
    auto* parent = eng::GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new child for each case, so that one tween's result is not the next one's start.
        auto* child = eng::GameObject::Create("child")->transform();
        child->SetParent(parent, false);
        child->SetLocalPosition({1, 2, 3});
        c.make(child);
        // 8 frames are 0.125 s, enough for a 0.1 s tween to end.
        Frames(8);
        glm::vec3 got = c.read(child);
        EXPECT_NEAR(glm::length(got - c.expected), 0.0f, 1e-5f) << got.x << ", " << got.y << ", " << got.z;
    }
}

TEST_F(TweenTiming, Tween_RotationModesTurnTheWayTheySay) {
    struct Case {
        eng::RotateMode mode;
        float yawAtHalf;
    };
    // From yaw 30 to yaw 390: the same rotation, so only a mode that counts
    // through the angles turns at all.
    const std::vector<Case> cases = {{eng::RotateMode::Shortest, 30}, {eng::RotateMode::Beyond360, 210}};
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.mode));
        tf->SetEulerAngles({0, 30, 0});
        // One loop is 16 frames, so the checks fall at half of the first loop, half of the second,
        // and the end.
        auto h = Tweens::Rotate(tf, {0, 390, 0}, 0.25f, c.mode).SetEase(Ease::Linear).SetLoops(2);
        Frames(8);
        EXPECT_NEAR(tf->eulerAngles().y, c.yawAtHalf, 1e-3f);
        Frames(16);  // the second loop restarts from the start angle
        EXPECT_NEAR(tf->eulerAngles().y, c.yawAtHalf, 1e-3f);
        Frames(8);
        // The last angle, 390, reads back as 30, the same for both modes.
        EXPECT_NEAR(tf->eulerAngles().y, 30, 1e-3f);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTiming, Tween_AddedLocalTurnSpinsAboutTheObjectsOwnAxis) {
    tf->SetEulerAngles({90, 0, 0});  // lying on its back: its up is the world's forward
    glm::vec3 up = tf->up();
    glm::vec3 forward = tf->forward();
    // A turn about the object's own up axis leaves `up` as it was and swings `forward` through 90
    // degrees, so its dot product with the old one is 0. About the world's up axis, `up` itself
    // would have moved.
    Tweens::LocalRotate(tf, {0, 90, 0}, 0.25f, eng::RotateMode::AddLocal).SetEase(Ease::Linear);
    Frames(16);
    EXPECT_NEAR(glm::length(tf->up() - up), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(tf->forward(), forward), 0.0f, 1e-5f);
}

TEST_F(TweenTiming, Tween_LookAtEndsFacingThePoint) {
    tf->SetPosition({1, 0, 1});
    // From (1, 0, 1) the point lies at (0, 0, -6), so the object must end facing (0, 0, -1).
    Tweens::LookAt(tf, {1, 0, -5}, 0.25f);
    Frames(16);
    EXPECT_NEAR(glm::length(tf->forward() - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST_F(TweenTiming, Tween_JumpArcsToItsPowerAndLandsAtTheEnd) {
    Tweens::Jump(tf, {4, 0, 0}, 2, 1, 1.0f).SetEase(Ease::Linear);
    // Half the time is the top of the arc: x is halfway to 4 and y is at the full height of 2. The
    // landing must be exact, with no height left over.
    Frames(32);
    EXPECT_NEAR(glm::length(tf->position() - glm::vec3(2, 2, 0)), 0.0f, 1e-5f);
    Frames(32);
    EXPECT_EQ(tf->position(), glm::vec3(4, 0, 0));
}

TEST_F(TweenTiming, Tween_ValuesThroughGetterAndSetter) {
    int64_t experience = 0;
    // The values must not pass through float: the float nearest to 1,000,000,000,000 is
    // 999,999,995,904, and the exact comparisons below would fail.
    eng::Tweens::To<int64_t>([&] { return experience; }, [&](int64_t v) { experience = v; },
                             1'000'000'000'000, 0.25f)
        .SetEase(Ease::Linear);
    eng::Color colour = eng::Color::White();
    eng::Tweens::To<eng::Color>([&] { return colour; }, [&](eng::Color c) { colour = c; }, eng::Color::Red(),
                                0.5f)
        .SetEase(Ease::Linear);
    eng::Color label{0.2f, 0.4f, 0.6f, 1};
    // Fade changes alpha alone; red, green and blue come back from the getter unchanged.
    eng::Tweens::Fade([&] { return label; }, [&](eng::Color c) { label = c; }, 0, 0.5f).SetEase(Ease::Linear);
    std::vector<int> counts;
    eng::Tweens::Value<int>(0, 4, 0.25f, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear);

    Frames(8);
    EXPECT_EQ(experience, 500'000'000'000);
    Frames(8);
    EXPECT_EQ(experience, 1'000'000'000'000);
    // 16 of 32 frames: green and blue have gone halfway from white's 1 to red's 0.
    EXPECT_EQ(colour, (eng::Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(label, (eng::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The setter gets whole numbers. One frame in, the value is 4/16 = 0.25 and arrives as 0; the
    // last call must deliver the full 4, with no step back between.
    EXPECT_EQ(counts.front(), 0);
    EXPECT_EQ(counts.back(), 4);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
}

}  // namespace
