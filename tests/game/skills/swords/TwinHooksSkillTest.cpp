// The twin hooks' throw: the copy on its rope, the catch on every step of the
// throw (hit, target, pull), the stunning second hit after the pull, the way
// back when nothing is caught, and a cancel that brings the hook home at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/LineRenderer.h"
#include "engine/core/Time.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/swords/TwinHooksSkill.h"

namespace {

// A throw changes the held hook, the rope, the animator speed and the pool together. ExpectHome
// checks that all four are restored, whichever way the throw ended.
class TwinHooksTest : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        thrown = Template("TestThrownHook");
        flash = Template("TestFlash");
        stars = Template("TestStars");
    }
    // The pointers are borrowed from objects in the scene. After Remove they must not be used.
    struct Hooker {
        Walker w;
        TwinHooksSkill* skill = nullptr;
        eng::GameObject* held = nullptr;
        eng::LineRenderer* rope = nullptr;
    };
    // A caster with a hook held in its right hand, throwing at 20 units a
    // second from a release at 0.2 s in a 1.2 s cast.
    Hooker MakeHooker(Kind kind) {
        Hooker h;
        h.w = MakeCaster(kind);
        eng::GameObject* hand = Child(h.w.p.entity->modelContainer.Get(), "RightHand");
        hand->transform()->SetLocalPosition({0.4f, 1.2f, 0.2f});
        h.held = Child(hand, "HeldHook");
        Child(hand, "SomethingElse");
        // The equipment is given the hand, not the hook, so the skill has to find the held hook
        // among the hand's children.
        h.w.p.equipment->rightHandWeapon = hand->transform();
        h.rope = h.w.p.weapon->gameObject()->AddComponent<eng::LineRenderer>();
        // Range 10 at 20 units a second gives a throw of 0.5 s. The way back and the pull take the
        // same time.
        h.skill = Give<TwinHooksSkill>(h.w, 10, 1.2f, 0.2f);
        h.skill->speed = 20;
        h.skill->hookRange = 0.3f;
        h.skill->stunTime = 2;
        // The second, stunning hit comes this long after the pull has ended, not after the catch.
        h.skill->releaseDamageStunPhaseTime = 0.25f;
        h.skill->currentWeapon = thrown;
        h.skill->castEffect = flash;
        h.skill->stunEffect = stars;
        h.skill->rightLine = h.rope;
        return h;
    }
    // It runs no frame of its own, so it can also show that a cancel restores everything at once.
    void ExpectHome(const Hooker& h) {
        EXPECT_TRUE(h.held->activeSelf()) << "the hook is back in hand";
        EXPECT_EQ(h.rope->positionCount(), 0) << "the rope is gone";
        EXPECT_EQ(h.w.p.animator->speed(), 1) << "the pose moves again";
        EXPECT_EQ(Out(thrown), 0);
    }
    void Remove(const Hooker& h) { eng::DestroyImmediate(h.w.p.entity->gameObject()); }

    eng::GameObject* thrown = nullptr;
    eng::GameObject* flash = nullptr;
    eng::GameObject* stars = nullptr;
};

// The steps can run to 0.2 + 0.5 + 0.5 + 0.25 = 1.45 s, past the end of the 1.2 s cast, so the
// pull and the second hit must survive the cast's finish.
TEST_F(TwinHooksTest, AHookThrownAtATargetCatchesItPullsTheCasterThereAndStunsItAfterThePull) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Hooker h = MakeHooker(kind);
        Parts target = MakeVictim(kind, "Target", {0, 0, 10});
        Settle();
        h.w.p.entity->SetTarget(target.entity);
        Cast(h.w);
        const double start = eng::Time::time();
        // A time of -1 means the step has not been seen yet. Each step is looked for only after
        // the one before it, which keeps the order fixed.
        double released = -1, caught = -1, pulled = -1, second = -1;
        int last = target.health->current();
        bool stunnedBySecond = false;
        for (int i = 0; i < 160; ++i) {
            Frame();
            const double now = eng::Time::time() - start;
            // A copy of the hook being out marks the release. The state of hand and pose is
            // checked in that same frame, so they must change together with the throw.
            if (released < 0 && Out(thrown) == 1) {
                released = now;
                EXPECT_FALSE(h.held->activeSelf()) << "the held hook hides while its copy flies";
                EXPECT_EQ(h.w.p.animator->speed(), 0) << "the pose holds";
            }
            if (released >= 0 && caught < 0 && Out(thrown) == 1) {
                EXPECT_EQ(h.rope->positionCount(), 2);
            }
            // The first drop in health is the catch and any later one the second hit. A third
            // would overwrite the time and fail the 0.25 s check below.
            if (target.health->current() < last) {
                if (caught < 0) {
                    caught = now;
                    EXPECT_FALSE(target.entity->isStuned) << "the first hit does not stun";
                } else {
                    second = now;
                    stunnedBySecond = target.entity->isStuned;
                }
            }
            last = target.health->current();
            // The move is looked at only after a catch, so that its being idle before the pull is
            // not taken for the pull's end.
            if (caught >= 0 && pulled < 0 && !h.skill->moving.IsActive()) {
                pulled = now;
                EXPECT_LT(Flat(h.w.p.entity->position(), {0, 0, 10}), 1e-3f) << "pulled onto the target";
                ExpectHome(h);
            }
        }
        // The differences below would mean nothing with a -1 in them, so a missing step ends the
        // test here.
        ASSERT_GE(released, 0);
        ASSERT_GE(caught, 0);
        ASSERT_GE(pulled, 0);
        ASSERT_GE(second, 0);
        EXPECT_LE(caught - released, 0.5 + kFrame) << "caught within the 0.5 s throw";
        // The pull lasts 10 / 20 = 0.5 s.
        EXPECT_NEAR(pulled - caught, 0.5, 2 * kFrame) << "pulled over the throw's time";
        EXPECT_NEAR(second - pulled, 0.25, 2 * kFrame) << "the second hit after the pull";
        EXPECT_TRUE(stunnedBySecond);
        EXPECT_EQ(h.w.p.entity->target.Get(), target.entity);
        // The flash and the stars outlast the hits, so they get time to go back before the count.
        Frames(100);
        EXPECT_EQ(AllOut(), 0);
        Remove(h);
        eng::DestroyImmediate(target.entity->gameObject());
    }
}

TEST_F(TwinHooksTest, AHookThatCatchesNothingComesBackInTheTimeItFlewOut) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Hooker h = MakeHooker(kind);
        Settle();
        Cast(h.w);
        const double start = eng::Time::time();
        double out = -1, back = -1, farthest = 0;
        for (int i = 0; i < 100; ++i) {
            Frame();
            const double now = eng::Time::time() - start;
            if (out < 0 && Out(thrown) == 1) out = now;
            // Without the check on out, the frames before the release, when no copy exists yet,
            // would count as the return.
            if (out >= 0 && back < 0 && Out(thrown) == 0) back = now;
            // The flying copy is found by the start of its name. The template has that name too,
            // so the pool is asked which object is spawned; empty slots are skipped.
            for (const auto& go : rt->objects)
                if (go && pool->IsSpawned(go.get()) && go->name().rfind("TestThrownHook", 0) == 0)
                    farthest = std::max<double>(farthest, go->transform()->position().z);
        }
        // Checking back is enough, since it is set only once out has been.
        ASSERT_GE(back, 0);
        EXPECT_NEAR(back - out, 1.0, 3 * kFrame) << "0.5 s out and 0.5 s back";
        EXPECT_NEAR(farthest, 10, 0.1) << "out to the cast range";
        ExpectHome(h);
        EXPECT_LT(Flat(h.w.p.entity->position()), 1e-3f) << "nothing pulls the caster";
        Remove(h);
    }
}

TEST_F(TwinHooksTest, ACancelInMidThrowBringsTheHookHomeAndPullsNothing) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Hooker h = MakeHooker(kind);
        Parts target = MakeVictim(kind, "Target", {0, 0, 10});
        Settle();
        h.w.p.entity->SetTarget(target.entity);
        const int before = target.health->current();
        Cast(h.w);
        Frames(20);  // thrown at 0.2 s, still flying
        ASSERT_EQ(Out(thrown), 1);
        h.w.p.equipment->CancelCast(false);
        // No frame runs between the cancel and this check, so the hook may not fly back but must
        // be home already.
        ExpectHome(h);
        Frames(100);
        EXPECT_EQ(target.health->current(), before) << "nothing is caught";
        EXPECT_LT(Flat(h.w.p.entity->position()), 1e-3f) << "nor pulled";
        // Checked again after the throw and pull would have ended, so a step still scheduled
        // cannot hide the hook or draw the rope once more.
        ExpectHome(h);
        Remove(h);
        eng::DestroyImmediate(target.entity->gameObject());
    }
}

// Only the left one is the caster's target. The right one has to be caught purely by standing
// within reach.
TEST_F(TwinHooksTest, EveryEnemyInTheCatchAtOnceIsHitAndStunnedAfterThePull) {
    Hooker h = MakeHooker(Kind::Player);
    // Over the ground the hand's offset (0.4, 0.2) is about 1.13 from the left victim and 0.8 from
    // the right. Both are under 1.2, while the usual 0.3 would reach neither.
    h.skill->hookRange = 1.2f;
    // Both within the catch of the hook as it leaves the hand.
    Parts left = MakeVictim(Kind::Player, "Left", {-0.4f, 0, 1});
    Parts right = MakeVictim(Kind::Player, "Right", {0.4f, 0, 1});
    Settle();
    h.w.p.entity->SetTarget(left.entity);
    std::vector<int> drops(2, 0);
    std::vector<int> last{left.health->current(), right.health->current()};
    Cast(h.w);
    for (int i = 0; i < 160; ++i) {
        Frame();
        const Parts* both[] = {&left, &right};
        for (int k = 0; k < 2; ++k) {
            if (both[k]->health->current() < last[k]) ++drops[k];
            last[k] = both[k]->health->current();
        }
    }
    // The catch is tried on every step of the throw, so exactly two drops each also shows that
    // nobody is caught twice.
    EXPECT_EQ(drops, (std::vector<int>{2, 2})) << "caught and hit, then the second hit";
    EXPECT_TRUE(left.entity->isStuned);
    EXPECT_TRUE(right.entity->isStuned);
    ExpectHome(h);
}

}  // namespace
