/*
 * Checks which callbacks run, and in what order, when a tween completes, is killed, or loses its
 * target or owner. The tests make tweens whose callbacks append words to the fixture's `events`,
 * move time on with Frames and compare the list. A frame lasts 1/64 s, so a 0.5 s tween takes 32
 * frames. Completion comes before kill, a plain kill skips completion, and a destroyed object ends
 * its tweens with neither.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Tweens;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TweenCallbacks : public TweenTest {
public:
    // A linear 0.5 s move whose callbacks write to `events`.
    eng::TweenHandle Watched(eng::Transform* t) {
        // The callbacks capture the fixture, so a test may clear `events` between two watched
        // tweens. With linear easing the position follows from the time alone: 8 of 32 frames give
        // x = 2.5.
        return Tweens::MoveX(t, 10, 0.5f)
            .SetEase(eng::Ease::Linear)
            .OnStart([this] { events.push_back("start"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
};

TEST_F(TweenCallbacks, Tween_EndingsRunCompletionAndKillInTheirOrder) {
    struct Case {
        const char* name;
        // Called a quarter of the way through with the tween's handle.
        std::function<void(eng::TweenHandle&, TweenCallbacks&)> act;
        std::vector<std::string> expected;
        // Expected x after the ending; not read when the target was destroyed.
        float endX;
    };
    // A plain kill leaves x where the last step put it, 10 * 8/32 = 2.5, while both forms that
    // complete write the end value 10 first.
    const std::vector<Case> cases = {
        {"completes", [](auto&, auto&) {}, {"start", "complete", "kill"}, 10},
        {"killed", [](auto& h, auto&) { h.Kill(); }, {"start", "kill"}, 2.5f},
        {"killed with completion", [](auto& h, auto&) { h.Kill(true); }, {"start", "complete", "kill"}, 10},
        {"completed now", [](auto& h, auto&) { h.Complete(); }, {"start", "complete", "kill"}, 10},
        {"target destroyed",
         [](auto&, auto& self) {
             eng::DestroyImmediate(self.mover);
             self.mover = nullptr;
         },
         {"start"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Each case needs its own object at x = 0, because the one before has been moved or
        // destroyed.
        mover = eng::GameObject::Create("mover");
        tf = mover->transform();
        auto h = Watched(tf);
        Frames(8);
        c.act(h, *this);
        // Longer than the 24 frames left, so a tween that wrongly lived on would reach its end and
        // show up in `events`.
        Frames(40);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(h.IsActive());
        // After DestroyImmediate `tf` dangles; the null `mover` is the sign not to read it.
        if (mover != nullptr) {
            EXPECT_FLOAT_EQ(tf->position().x, c.endX);
        }
    }
}

TEST_F(TweenCallbacks, Tween_KilledInsideItsOwnCallbacksStopsThere) {
    int updates = 0;
    // Declared before the chain because the callback captures it by reference. It runs only once
    // frames do, when `h` has been assigned.
    eng::TweenHandle h;
    h = Tweens::MoveX(tf, 10, 0.5f)
            .OnUpdate([&] {
                if (++updates == 3) h.Kill();
            })
            .OnComplete([&] { events.push_back("complete"); })
            .OnKill([&] { events.push_back("kill"); });
    // The tween would need 32 updates; the count stays at 3 and the completion is not reached.
    Frames(40);
    EXPECT_EQ(updates, 3);
    EXPECT_THAT(events, ElementsAre("kill"));

    events.clear();
    eng::TweenHandle fromStart;
    // Killed as it starts, this tween must not go on to the update of the same step.
    fromStart = Tweens::MoveX(tf, 10, 0.5f)
                    .OnStart([&] { fromStart.Kill(); })
                    .OnUpdate([&] { events.push_back("update"); })
                    .OnKill([&] { events.push_back("kill"); });
    eng::TweenHandle fromComplete;
    fromComplete = Tweens::MoveY(tf, 1, 0)
                       .OnComplete([&] {
                           // The kill comes before the push, yet "complete" is expected ahead of
                           // "kill": the kill callback waits until the completion callback has
                           // returned, and runs once.
                           fromComplete.Kill();
                           events.push_back("complete");
                       })
                       .OnKill([&] { events.push_back("kill"); });
    Frames(2);
    EXPECT_THAT(events, ElementsAre("kill", "complete", "kill"));
}

TEST_F(TweenCallbacks, Tween_SiblingOfATargetDestroyedByACompletionDiesSilently) {
    auto* icon = eng::GameObject::Create("icon");
    // 0.1 s is 6.4 frames, so the move completes on the 7th and destroys the icon while the 0.4 s
    // scale is still under way.
    Tweens::Move(icon->transform(), {0, 5, 0}, 0.1f).OnComplete([icon] { eng::Destroy(icon); });
    Tweens::Scale(icon->transform(), 0.2f, 0.4f)
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Frames(40);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(TweenCallbacks, Tween_AnOwnedValueTweenDiesWithItsOwner) {
    auto* owner = eng::GameObject::Create("label");
    int steps = 0;
    // A value tween has just a setter and no target object, so SetOwner is what ties its life to
    // the label.
    Tweens::Value<float>(0, 1, 1.0f, [&](float) { ++steps; }).SetOwner(owner).OnKill([&] {
        events.push_back("kill");
    });
    Frames(4);
    eng::Destroy(owner);  // takes effect at the end of the next frame, after its tween step
    Frames(4);
    // Four steps before the destroy and one in the frame that carries it out.
    EXPECT_EQ(steps, 5);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TweenCallbacks, Tween_KillByTargetStopsOnlyThatTargetsTweens) {
    auto* other = eng::GameObject::Create("other")->transform();
    Watched(tf);
    Tweens::Scale(tf, 2.0f, 0.5f);
    auto kept = Tweens::MoveX(other, 1, 0.5f);
    Frames(4);
    EXPECT_EQ(Tweens::Kill(mover), 2);  // the object names its transform's tweens
    EXPECT_THAT(events, ElementsAre("start", "kill"));
    EXPECT_TRUE(kept.IsActive());
    // Kill with completion writes the end value within the call; no frame runs before the position
    // is read.
    EXPECT_EQ(Tweens::Kill(other, true), 1);
    EXPECT_FLOAT_EQ(other->position().x, 1.0f);
}

TEST_F(TweenCallbacks, Tween_KillAllRunsKillCallbacksButNoCompletions) {
    Watched(tf);
    // The delayed function counts as the tween's completion, so a plain KillAll drops it: "call"
    // is absent even after 80 more frames, 1.25 s.
    Tweens::DelayedCall(1, [&] { events.push_back("call"); }).OnKill([&] {
        events.push_back("call killed");
    });
    Frames(2);
    EXPECT_EQ(Tweens::KillAll(), 2);
    Frames(80);
    EXPECT_THAT(events, ElementsAre("start", "kill", "call killed"));
}

TEST_F(TweenCallbacks, Tween_KillAllWithCompletionEndsEachFirstAndSparesWhatTheyStart) {
    Watched(tf);
    Tweens::DelayedCall(1, [&] { events.push_back("call"); });
    eng::TweenHandle started;
    auto* other = eng::GameObject::Create("other")->transform();
    // Still in its delay when KillAll(true) comes, this tween is nevertheless completed and put at
    // x = 4.
    Tweens::MoveX(other, 4, 2).SetDelay(1).OnComplete([&] {
        events.push_back("other complete");
        started = Tweens::MoveX(other, 8, 1);  // begun by a completion: not killed
    });
    Frames(2);
    EXPECT_EQ(Tweens::KillAll(true), 3);
    EXPECT_THAT(events, ElementsAre("start", "complete", "kill", "call", "other complete"));
    EXPECT_FLOAT_EQ(tf->position().x, 10.0f);
    EXPECT_FLOAT_EQ(other->position().x, 4.0f);
    EXPECT_TRUE(started.IsActive());
    // Three tweens ended and one began meanwhile, so just `started` is left.
    EXPECT_EQ(Tweens::LiveCount(), 1);
}

TEST_F(TweenCallbacks, Tween_HandleOfAnEndedTweenIgnoresEveryCall) {
    // A handle that was given no tween still accepts the whole chain and stores nothing.
    eng::TweenHandle none;
    none.SetEase(eng::Ease::InQuad).OnComplete([&] { events.push_back("never"); }).Kill();
    EXPECT_FALSE(none.IsActive());

    auto h = Tweens::MoveX(tf, 1, 0.1f).SetDelay(0.5f);
    Frames(4);
    EXPECT_TRUE(h.IsActive()) << "a tween in its delay is active";
    h.Kill();
    Frames(1);
    // The tween is already over, so the late callback is not kept and the completing kill does not
    // move x to 1.
    h.OnKill([&] { events.push_back("late"); }).Kill(true);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FLOAT_EQ(tf->position().x, 0.0f);
}

TEST_F(TweenCallbacks, Tween_NullTargetGivesAnInactiveHandle) {
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsActive());
    // A missing getter and setter are treated like a missing target.
    EXPECT_FALSE(Tweens::To<float>(nullptr, nullptr, 1, 1).IsActive());
}

}  // namespace
