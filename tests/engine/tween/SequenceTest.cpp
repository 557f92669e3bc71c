/*
 * Builds sequences out of tweens, pauses and callbacks, steps them at 64 frames per second, and
 * checks positions and the order of events. The callbacks write into one shared list, so a single
 * comparison covers both which events ran and their order. The later tests end a sequence early:
 * by a kill, by a forced completion, or by destroying a target.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::Tweens;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SequenceTest : public TweenTest {
public:
    // With linear easing a tween's value is proportional to its time, so the expected positions
    // can be worked out by hand.
    eng::TweenHandle Linear(eng::TweenHandle h) { return h.SetEase(Ease::Linear); }
};

TEST_F(SequenceTest, Sequence_PlacesAppendedJoinedIntervalAndCallbackOnOneTimeline) {
    auto seq = Tweens::NewSequence();
    seq.Append(Linear(Tweens::MoveX(tf, 10, 0.25f)))
        .Join(Linear(Tweens::Scale(tf, 2.0f, 0.25f)))
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Linear(Tweens::MoveY(tf, 5, 0.25f)));
    seq.OnComplete([&] { events.push_back("complete"); });

    // Half of the first 0.25 seconds has passed, so x is 5 of 10 and the scale is halfway from 1
    // to 2. The joined tween shares the start of the appended one.
    Frames(8);  // 0.125 s
    EXPECT_FLOAT_EQ(tf->position().x, 5.0f);
    EXPECT_FLOAT_EQ(tf->localScale().x, 1.5f);
    Frames(16);  // 0.375 s: in the interval
    EXPECT_FLOAT_EQ(tf->position().x, 10.0f);
    EXPECT_THAT(events, IsEmpty());
    // The last move starts at 0.25 + 0.25 = 0.5 seconds, so at 0.625 it is halfway, at 2.5 of 5.
    // The callback sits at the 0.5 mark and has run.
    Frames(16);  // 0.625 s
    EXPECT_THAT(events, ElementsAre("callback"));
    EXPECT_FLOAT_EQ(tf->position().y, 2.5f);
    Frames(8);
    EXPECT_THAT(events, ElementsAre("callback", "complete"));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, Sequence_InsertedTweenStartsAtItsTime) {
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::MoveX(tf, 1, 0.5f)).Insert(0.25f, Tweens::MoveY(tf, 1, 0.1f).OnStart([&] {
        events.push_back("inserted starts");
    }));
    // The insertion time of 0.25 seconds is frame 16, so after 15 frames nothing may have started,
    // even though the appended tween is already running.
    Frames(15);
    EXPECT_THAT(events, IsEmpty());
    Frame();
    EXPECT_THAT(events, ElementsAre("inserted starts"));
}

TEST_F(SequenceTest, Sequence_KilledKillsItsUnfinishedTweens) {
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::MoveX(tf, 1, 0.1f).OnKill([&] { events.push_back("first kill"); }))
        .Append(
            Tweens::MoveY(tf, 1, 0.5f).OnComplete([&] { events.push_back("second complete"); }).OnKill([&] {
                events.push_back("second kill");
            }));
    seq.OnKill([&] { events.push_back("sequence kill"); });
    // At 0.25 seconds the first tween has finished and the second is under way. The kill must end
    // the second without its completion callback, and the sequence's own kill event comes last.
    Frames(16);
    seq.Kill();
    Frames(40);
    EXPECT_THAT(events, ElementsAre("first kill", "second kill", "sequence kill"));
}

TEST_F(SequenceTest, Sequence_CompletedNowRunsEveryElementToItsEnd) {
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::MoveX(tf, 3, 1.0f)).AppendCallback([&] { events.push_back("callback"); });
    // OnComplete follows Append here, so it belongs to the sequence and not to the tween.
    seq.Append(Tweens::MoveY(tf, 4, 1.0f)).OnComplete([&] { events.push_back("complete"); });
    Frames(2);
    seq.Complete();
    EXPECT_EQ(tf->position(), glm::vec3(3, 4, 0));
    EXPECT_THAT(events, ElementsAre("callback", "complete"));
}

TEST_F(SequenceTest, Sequence_DestroyingATargetOfItsTweensStopsItSilently) {
    auto* group = eng::GameObject::Create("group");
    auto seq = Tweens::NewSequence();
    // The destroyed object is the target of the joined tween alone, yet the whole sequence stops,
    // with neither a completion nor a kill event.
    seq.Append(Tweens::MoveX(tf, 1, 0.2f)).Join(Tweens::Scale(group->transform(), 0.0f, 0.2f));
    seq.OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
    Frames(4);
    eng::Destroy(group);
    Frames(20);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, Sequence_RefusesATweenThatAlreadyRan) {
    auto started = Tweens::MoveX(tf, 1, 1.0f);
    Frame();
    auto seq = Tweens::NewSequence();
    seq.Append(started);
    EXPECT_TRUE(log.ContainsAt(
        eng::LogLevel::Error,
        "Sequence: only a tween that has not started and belongs to no sequence can be added"));
    // The refused tween lasts 64 frames and has used one, so this is enough for it to finish.
    Frames(64);
    EXPECT_FLOAT_EQ(tf->position().x, 1.0f);  // it ran on by itself
}

}  // namespace
