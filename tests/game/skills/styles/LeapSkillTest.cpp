// The leaps and the lunge of the fighting styles: the flying kick onto where
// its target stood, the stomp's rise and swoop that always play out, the
// water punch stopping short of its target; a caster on the navigation mesh
// really leaves the ground and comes back onto the mesh, walking again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/framework/Utils.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/fruits/ChopCallCanon.h"
#include "game/skills/styles/ElectricStomeSkill.h"
#include "game/skills/styles/FlyingKickSkill.h"
#include "game/skills/styles/HeavyWaterPunchSkill.h"

namespace {

// Holds the builders for the kick and the stomp and the effects they share with the water punch.
// The times in the tests follow from the numbers set here, and a frame is 1/64 s, so 24 frames are
// 0.375 s.
class LeapTest : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        blast = Template("TestBlast");
        trail = Template("TestTrail");
        takeOff = Template("TestTakeOff");
    }
    // Take-off at 0.15 s, landing at the release at 0.6 s, in a 1 s cast.
    FlyingKickSkill* Kick(const Walker& w) {
        // The flight lasts 0.6 - 0.15 = 0.45 s. The landing and the blast fall together at the
        // release, so the place where the blast is felt is also the place of the landing.
        auto* s = Give<FlyingKickSkill>(w, 10, 1, 0.6f);
        s->startMoveTime = 0.15f;
        s->damangeRange = 2;
        s->flightHeight = 1.5f;
        s->explosionEffectTemplate = blast;
        return s;
    }
    // Up 4 units from 0.3 s to 0.65 s, down onto the goal by 0.9 s, the blast
    // at the release at 0.95 s, in a 1.2 s cast.
    ElectricStomeSkill* Stomp(const Walker& w) {
        // The landing at 0.9 s lies just before the blast at 0.95 s, so the blast goes off with
        // the caster already down.
        auto* s = Give<ElectricStomeSkill>(w, 6, 1.2f, 0.95f);
        s->jumpHeigh = 4;
        s->moveToSpaceTime = 0.35f;
        s->moveToLandTime = 0.25f;
        s->radiusDamage = 2;
        s->trailEffectTemplate = trail;
        s->startExplosionEffectTemplate = takeOff;
        s->endExplosionEffectTemplate = blast;
        return s;
    }

    eng::GameObject* blast = nullptr;
    eng::GameObject* trail = nullptr;
    eng::GameObject* takeOff = nullptr;
};

// The kick needs a spot to fly to, and without a target there is none. The cast must then end
// within the call itself, before a frame passes, and leave no tween that would move the caster
// later.
TEST_F(LeapTest, TheFlyingKickWithoutATargetCancelsAtOnce) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        FlyingKickSkill* kick = Kick(w);
        Settle();
        Cast(w);
        EXPECT_FALSE(Casting(w));
        EXPECT_EQ(kick->moveTween.IsActive(), false);
        if (kind == Kind::Player) {
            EXPECT_GT(kick->remainingCoolDown(), 0) << "the cooldown stays spent";
        }
        // 60 frames are about 0.94 s, past the 0.6 s at which a leap would have landed, so a late
        // start would show in the position.
        Frames(60);
        EXPECT_LT(Flat(w.p.entity->position()), 1e-4f) << "no leap";
        EXPECT_LT(w.p.entity->position().y, 0.3f);
        eng::DestroyImmediate(w.p.entity->gameObject());
    }
}

// One victim walks off and the other stays by the landing spot. NearLanding is 1.3 units from (0,
// 0, 5), inside the blast radius of 2, and 4.8 from where the target goes, so its loss proves that
// the blast fell at the old spot.
TEST_F(LeapTest, TheFlyingKickLandsWhereItsTargetStoodAtTheReleaseAndBlastsThere) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        Kick(w);
        Parts target = MakeVictim(kind, "Target", {0, 0, 5});
        Parts near = MakeVictim(kind, "NearLanding", {1.2f, 0, 5.5f});
        Settle();
        w.p.entity->SetTarget(target.entity);
        const int targetBefore = target.health->current();
        const int nearBefore = near.health->current();
        Cast(w);
        ASSERT_TRUE(Casting(w));
        // The target walks off as the caster leaps.
        target.entity->transform()->SetPosition({6, 0, 5});
        float highest = 0;
        bool agentOffInFlight = false;
        const double start = eng::Time::time();
        glm::vec3 atRelease{0};
        bool released = false;
        for (int i = 0; i < 80; ++i) {
            Frame();
            highest = std::max(highest, w.p.entity->position().y);
            // The agent is looked at only above half a unit, where the caster is surely in the air
            // and not just leaving or touching the ground.
            if (w.p.entity->position().y > 0.5f)
                agentOffInFlight = agentOffInFlight || !w.agent->isActiveAndEnabled();
            // The first loss of NearLanding marks the blast. The caster's position is taken on
            // that same frame, so the landing is checked as it was when the blast fell.
            if (!released && near.health->current() < nearBefore) {
                released = true;
                atRelease = w.p.entity->position();
                EXPECT_NEAR(eng::Time::time() - start, 0.6, 2 * kFrame);
            }
        }
        EXPECT_TRUE(released) << "the blast hits what stands by the landing point";
        EXPECT_LT(Flat(atRelease, {0, 0, 5}), 0.05f) << "landed on the target's start spot";
        EXPECT_GT(highest, 1.2f) << "it leaves the ground";
        if (kind != Kind::Player) {
            EXPECT_TRUE(agentOffInFlight) << "its agent gives it up in the air";
        }
        EXPECT_EQ(target.health->current(), targetBefore) << "the target walked out of the blast";
        Frames(40);
        EXPECT_EQ(AllOut(), 0) << "the blast goes back after its time";
        if (kind != Kind::Player) ExpectWalkingAgain(w);
        for (Parts* p : {&w.p, &target, &near}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

// A cancel ends the effects and the blast but not the movement. If the rise or the swoop stopped
// with the cast, the caster would be left hanging above the mesh with nothing to bring it down.
TEST_F(LeapTest, AStompCancelledInItsRiseStillRisesAndLandsOnItsGoal) {
    for (bool cancelled : {false, true}) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(Name(kind)) + (cancelled ? ", cancelled" : ""));
            Walker w = MakeCaster(kind);
            Stomp(w);
            Parts target = MakeVictim(kind, "Target", {0, 0, 4});
            Settle();
            w.p.entity->SetTarget(target.entity);
            const int before = target.health->current();
            // Heights are measured from where the caster settled, because it need not stand at
            // exactly y 0.
            const float ground = w.p.entity->position().y;
            Cast(w);
            EXPECT_EQ(AllOut(), 2) << "trail and take-off";
            Frames(24);  // 0.375 s: rising
            EXPECT_GT(w.p.entity->position().y - ground, 0.2f);
            if (cancelled) {
                w.p.equipment->CancelCast(false);
                EXPECT_EQ(AllOut(), 0) << "the effects go back with the cancel";
            }
            float highest = 0;
            // Together with the 24 frames before, this reaches about 1.3 s: past the landing at
            // 0.9 s, the blast at 0.95 s and the end of the 1.2 s cast.
            for (int i = 0; i < 60; ++i) {
                Frame();
                highest = std::max(highest, w.p.entity->position().y);
            }
            EXPECT_NEAR(highest - ground, 4, 0.1f) << "the rise plays out";
            EXPECT_LT(Flat(w.p.entity->position(), {0, 0, 4}), 0.05f) << "onto the goal";
            // The target has not moved and the caster lands on it in both rounds, so only the
            // cancel can keep the blast from hurting it.
            EXPECT_EQ(target.health->current() < before, !cancelled) << "the blast falls only in a cast";
            if (kind != Kind::Player) ExpectWalkingAgain(w);
            Frames(60);
            EXPECT_EQ(AllOut(), 0);
            eng::DestroyImmediate(w.p.entity->gameObject());
            eng::DestroyImmediate(target.entity->gameObject());
        }
    }
}

// The dash covers 8 - 1.5 = 6.5 units at 16 units a second, about 0.41 s, and the blow waits for
// the release at 0.7 s. The check at 40 frames, about 0.63 s, falls between the two.
TEST_F(LeapTest, TheWaterPunchStopsShortOfItsTargetAndStrikesOnlyAhead) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* punch = Give<HeavyWaterPunchSkill>(w, 10, 1, 0.7f);
        punch->moveSpeed = 16;
        punch->trailTemplate = trail;
        punch->attackEffectTemplate = blast;
        Parts target = MakeVictim(kind, "Target", {0, 0, 8});
        // Stands in the path, 0.9 units behind the point where the dash ends. It is closer to the
        // caster than the target is, so only its direction can spare it.
        Parts behind = MakeVictim(kind, "Behind", {0, 0, 5.6f});
        Settle();
        w.p.entity->SetTarget(target.entity);
        const int before = target.health->current();
        const int behindBefore = behind.health->current();
        Cast(w);
        Frames(40);  // the dash is over, the release not yet
        EXPECT_NEAR(w.p.entity->position().z, 6.5f, 0.05f) << "1.5 short";
        EXPECT_EQ(Out(trail), 0) << "the trail goes with the dash";
        Frames(40);
        EXPECT_GT(before - target.health->current(), 0);
        EXPECT_EQ(behind.health->current(), behindBefore) << "passed, now behind";
        eng::DestroyImmediate(w.p.entity->gameObject());
        eng::DestroyImmediate(target.entity->gameObject());
        eng::DestroyImmediate(behind.entity->gameObject());
    }
}

// The trail normally goes back when the dash arrives. Here the dash never does, once because a
// wall stands in the way and once because the cast is cancelled, and the end of the cast has to
// take the trail back instead.
TEST_F(LeapTest, AWaterPunchStoppedEarlyTakesItsTrailBackWithTheCast) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "blocked");
        Walker w = MakeCaster(Kind::Monster);
        auto* punch = Give<HeavyWaterPunchSkill>(w, 10, 1, 0.7f);
        punch->moveSpeed = 16;
        punch->trailTemplate = trail;
        // The near face is at z 5.8 and the wall stands from the ground to a height of 4, so a
        // dash straight ahead cannot pass under it.
        eng::GameObject* wall = Box("Wall", {0, 2, 6}, {6, 4, 0.4f}, "Default");
        Settle();
        Cast(w);
        // Four frames at 16 units a second are 1 unit, so the dash is still under way and far from
        // the wall when the trail is counted.
        Frames(4);
        EXPECT_EQ(AllOut(), 1);
        if (cancel) w.p.equipment->CancelCast(false);
        Frames(70);
        EXPECT_FALSE(Casting(w));
        EXPECT_EQ(AllOut(), 0);
        eng::DestroyImmediate(w.p.entity->gameObject());
        eng::DestroyImmediate(wall);
    }
}

// The victim's agent would hold it on the mesh, so it has to be off while the victim hangs and on
// again after the fall. The test follows this from the stun, through an order to walk given in the
// air, to walking again.
TEST_F(LeapTest, TheCallCanonLiftsAMeshWalkerOffTheGroundAndPutsItBackOnTheMesh) {
    Walker w = MakeCaster(Kind::Player);
    Walker victim = MakeCaster(Kind::Monster, {0, 0, 4});
    victim.p.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
    auto* canon = Give<ChopCallCanon>(w, 9, 1, 0.4f);
    canon->bulletCount = 0;  // the lift alone
    canon->stunTime = 1;
    Settle();
    const float ground = victim.p.entity->position().y;
    w.p.entity->SetTarget(victim.p.entity);
    Cast(w);
    // The stun marks the moment of the release, and the later times are counted from it. The limit
    // of 64 frames, 1 s, keeps a skill that stuns nobody from looping for ever; the height check
    // below then fails.
    for (int i = 0; i < 64 && !victim.p.entity->isStuned; ++i) Frame();
    const double release = eng::Time::time();
    while (eng::Time::time() - release < 1.05) Frame();
    EXPECT_NEAR(victim.p.entity->position().y - ground, 3, 0.01f) << "it really leaves the ground";
    EXPECT_FALSE(victim.agent->isActiveAndEnabled());
    // An order to walk while it hangs leaves it hanging.
    victim.movement->Navigate(victim.p.entity->position() + glm::vec3(3, 0, 0), 0);
    // Both ways of setting the walker going are tried, since either could switch the agent back on
    // and pull the victim down to the mesh at once.
    victim.movement->EnableController(true);
    Frames(8);
    EXPECT_NEAR(victim.p.entity->position().y - ground, 3, 0.01f);
    while (eng::Time::time() - release < 3.3) Frame();
    ExpectWalkingAgain(victim);
}

}  // namespace
