// The owl pounce and the conqueror gun: the dash along the weapon's forward
// that stops at the first enemy ahead, the pounce's hit schedule from that
// contact out to the cast range, the gun's blow at the release, the cancel of
// a dash without contact, and a dash that never outlives its own cast.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/RecordingSkill.h"
#include "game/skills/styles/BeastOwlPounceSkill.h"
#include "game/skills/styles/ConquerorGunSkill.h"

namespace {

// Both skills get the same dash, 6 units at 12 units a second with contact within 1.5, so a dash
// without contact takes 0.5 s and an enemy straight ahead at z 4 is met after 2.5 units, about
// 0.21 s. Each effect has its own template, which lets a test count one of them with Out or all of
// them with AllOut.
class DashToContactTest : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        smoke = Template("TestSmoke");
        burst = Template("TestBurst");
        trail = Template("TestTrail");
    }
    // A pounce over 6 units at 12 units a second, contact within 1.5 in a
    // 90 degree cone, three hits 0.3, 0.3 and 0.4 s apart, in a 3 s cast.
    BeastOwlPounceSkill* Pounce(const Walker& w) {
        auto* skill = Give<BeastOwlPounceSkill>(w, 6, 3, 0.2f);
        skill->moveSpeed = 12;
        skill->attackRange = 1.5f;
        skill->affectedAngle = 90;
        skill->numOfAttackTurn = 3;
        // The first two waits part the three hits and the last one holds the cast open after the
        // third. Contact at t gives hits at t, t + 0.3 and t + 0.6, and the end of the cast at t +
        // 1.0.
        skill->durationBetweenTurn = {0.3f, 0.3f, 0.4f};
        skill->smokeTemplate = smoke;
        skill->attackEffectTemplate = burst;
        return skill;
    }
    // The release is left to the test because contact only stops the gun's dash; the damage waits
    // for the release. A useful value lies between the contact and the end of the 1 s cast.
    ConquerorGunSkill* Gun(const Walker& w, float release) {
        auto* skill = Give<ConquerorGunSkill>(w, 6, 1, release);
        skill->moveSpeed = 12;
        skill->attackRange = 1.5f;
        skill->affectedAngle = 90;
        skill->trailEffectTemplate = trail;
        skill->attackEffectTemplate = burst;
        return skill;
    }
    eng::GameObject* smoke = nullptr;
    eng::GameObject* burst = nullptr;
    eng::GameObject* trail = nullptr;
};

// The victims split the rules by where they stand. Ahead, at 1.2, is inside the contact radius at
// once; Further, about 3.54 away, is outside it but within the cast range of 6; Behind, at 1.4, is
// near enough but on the wrong side; Measure, some 28 units off, is out of everything.
TEST_F(DashToContactTest, ThePounceStopsAtTheFirstEnemyAheadAndStrikesOnItsScheduleOutToTheCastRange) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        Pounce(w);
        Parts ahead = MakeVictim(kind, "Ahead", {0, 0, 1.2f});
        Parts further = MakeVictim(kind, "Further", {0.5f, 0, 3.5f});
        Parts behind = MakeVictim(kind, "Behind", {0, 0, -1.4f});
        // The same blow in full on a fighter out of the way, to weigh a third against.
        Parts measure = MakeVictim(kind, "Measure", {20, 0, 20});
        Settle();
        const int full = measure.health->current();
        // The full blow is measured instead of computed, so the expected third follows the
        // fighters' own stats for each kind.
        w.p.combat->DealDamageAt(measure.entity, 1, 0, 0);
        const int fullHit = full - measure.health->current();
        ASSERT_GT(fullHit, 0);

        std::vector<double> hits;
        int last = ahead.health->current();
        const int furtherStart = further.health->current();
        const int behindStart = behind.health->current();
        Cast(w);
        const double start = eng::Time::time();
        ASSERT_TRUE(Casting(w));
        EXPECT_EQ(AllOut(), 1) << "the smoke";
        double contact = -1, ended = -1;
        // 150 frames are about 2.3 s, less than the 3 s given to the cast. A cast that ran its
        // full time would leave ended at -1 and fail the check below, so this also proves that the
        // schedule ends the cast early.
        for (int i = 0; i < 150 && ended < 0; ++i) {
            Frame();
            if (ahead.health->current() < last) {
                hits.push_back(eng::Time::time());
                // A hit may differ from the exact third by 10. The baseline moves on after each
                // hit so that each is weighed alone; Further is compared over all three together
                // and so gets a tolerance of 30.
                EXPECT_NEAR(last - ahead.health->current(), fullHit / 3.0, 10) << "a third each";
                last = ahead.health->current();
                if (contact < 0) contact = eng::Time::time();
            }
            if (!Casting(w)) ended = eng::Time::time();
        }
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_NEAR(hits[0] - start, kFrame, 1e-6) << "contact on the first step";
        EXPECT_NEAR(hits[1] - contact, 0.3, kFrame + 1e-6);
        EXPECT_NEAR(hits[2] - contact, 0.6, kFrame + 1e-6);
        EXPECT_NEAR(ended - contact, 1.0, kFrame + 1e-6) << "the cast ends after the schedule";
        // Contact comes on the first step, and one frame at 12 units a second covers about 0.19
        // units, so anything near 0.5 would mean that the dash went on.
        EXPECT_LT(glm::length(w.p.entity->position()), 0.5f) << "the dash stopped where the caster stood";
        EXPECT_NEAR(furtherStart - further.health->current(), fullHit, 30)
            << "beyond the contact radius, in range";
        EXPECT_EQ(behind.health->current(), behindStart) << "behind the caster";
        const bool player = kind == Kind::Player;
        EXPECT_EQ(w.p.entity->target.Get() == ahead.entity, player) << "only the player takes its contact";
        if (player) {
            EXPECT_TRUE(static_cast<Player*>(w.p.entity)->autoAttack);
        }
        EXPECT_EQ(AllOut(), 0) << "smoke and contact burst are back with the cast";
        // The fighters go at once, so that the next kind's dash and hits cannot meet the ones left
        // from this round.
        for (Parts* p : {&w.p, &ahead, &further, &behind, &measure})
            eng::DestroyImmediate(p->entity->gameObject());
    }
}

// The path runs from z 0 to z 6 and never comes closer to the victim than about 8.2 units, beyond
// both the contact radius of 1.5 and the cast range of 6. With no contact the schedule never
// starts, and the end of the dash has to end the cast.
TEST_F(DashToContactTest, ADashWithoutContactCancelsTheCastAtItsEnd) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        BeastOwlPounceSkill* pounce = Pounce(w);
        Parts aside = MakeVictim(kind, "Aside", {8, 0, -2});  // out of reach all the way
        Settle();
        const int before = aside.health->current();
        Cast(w);
        const double start = eng::Time::time();
        double ended = -1;
        for (int i = 0; i < 150 && ended < 0; ++i) {
            Frame();
            if (!Casting(w)) ended = eng::Time::time();
        }
        EXPECT_NEAR(ended - start, 0.5, 2 * kFrame) << "6 units at 12 a second";
        EXPECT_NEAR(w.p.entity->position().z, 6, 0.2f);
        EXPECT_EQ(aside.health->current(), before);
        if (kind == Kind::Player) {
            EXPECT_GT(pounce->remainingCoolDown(), 0) << "the cooldown stays spent";
        }
        EXPECT_EQ(AllOut(), 0);
        eng::DestroyImmediate(w.p.entity->gameObject());
        eng::DestroyImmediate(aside.entity->gameObject());
    }
}

// The dash belongs to the cast that started it. If it lived on after the cancel, it could move the
// caster, strike, or cancel whatever skill is being cast when it runs out without contact.
TEST_F(DashToContactTest, ACancelledDashStopsAndNeverTouchesTheNextCast) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        Pounce(w);
        // A 5 s cast with its release at 4 s stays open throughout the 60 frames watched below,
        // about 0.94 s, so a recorded cancel cannot be its own normal end.
        auto* next = Give<RecordingSkill>(w, 30, 5, 4);
        next->skillId = 2;
        next->lookAtTarget = false;
        Parts later = MakeVictim(kind, "Later", {0, 0, 4});  // the dash would reach it at 0.2 s
        Settle();
        const int before = later.health->current();
        Cast(w);
        // Six frames are about 0.09 s, or 1.1 units of dash: clearly under way, yet short of the
        // contact at z 2.5.
        Frames(6);
        // A stun's cancel in mid-dash, then another skill at once.
        w.p.equipment->CancelCast(false);
        const glm::vec3 stopped = w.p.entity->position();
        EXPECT_LT(stopped.z, 2.4f);
        Cast(w, 2);
        ASSERT_EQ(w.p.equipment->castingSkill.Get(), next);
        // The whole dash would take 0.5 s, so this wait covers both the contact it would have made
        // and the end at which it would have cancelled.
        Frames(60);
        EXPECT_TRUE(next->calls.cancels.empty()) << "the old dash cancels nothing";
        EXPECT_EQ(w.p.equipment->castingSkill.Get(), next);
        EXPECT_LT(glm::distance(w.p.entity->position(), stopped), 0.05f) << "the dash moves no more";
        EXPECT_EQ(later.health->current(), before) << "nor does it strike";
        EXPECT_EQ(AllOut(), 0);
        eng::DestroyImmediate(w.p.entity->gameObject());
        eng::DestroyImmediate(later.entity->gameObject());
    }
}

// Contact comes after 2.5 units, about 0.21 s, and the release at 0.5 s. The checks fall between
// the two at 20 frames, just after the release at 34, after the 1 s cast at 74, and about a second
// later at 138 for the burst, which may outlive the cast.
TEST_F(DashToContactTest, TheGunStrikesAtTheReleaseAfterItsContact) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        Gun(w, 0.5f);
        Parts ahead = MakeVictim(kind, "Ahead", {0, 0, 4});
        Settle();
        const int before = ahead.health->current();
        Cast(w);
        EXPECT_EQ(AllOut(), 1) << "the trail";
        Frames(20);  // 0.31 s: contact, not yet the release
        EXPECT_EQ(ahead.health->current(), before) << "no damage at contact";
        EXPECT_NEAR(w.p.entity->position().z, 2.5f, 0.4f) << "stopped at the contact";
        EXPECT_EQ(w.p.entity->target.Get() == ahead.entity, kind == Kind::Player);
        Frames(14);  // past the release
        EXPECT_GT(before - ahead.health->current(), 0);
        Frames(40);
        EXPECT_FALSE(Casting(w));
        EXPECT_EQ(Out(trail), 0) << "the trail goes back with the cast";
        Frames(64);
        EXPECT_EQ(AllOut(), 0) << "and the burst after its time";
        for (Parts* p : {&w.p, &ahead}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

// Loading and copying a template needs no fighters, so the plain engine fixture is enough here.
class PounceTemplate : public EngineTest {};

TEST_F(PounceTemplate, AScheduleShorterThanTheHitsIsRefusedNamingTheTemplateAndTheField) {
    // Four hits are asked for with only two waits to time them. Loading logs one error and lowers
    // the count to 2, the length of the list, so the third and fourth hits never look for a wait.
    WriteAsset("templates/BadPounce.json", R"({"template": {"name": "Bad", "components": [
        {"type": "BeastOwlPounceSkill", "fields": {"numOfAttackTurn": 4, "durationBetweenTurn": [0.3, 0.3]}}]}})");
    auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/BadPounce");
    ASSERT_NE(tpl, nullptr);
    const std::vector<std::string> errors = log.Lines(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("templates/BadPounce"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("durationBetweenTurn"), std::string::npos) << errors[0];
    auto* skill = tpl->GetComponent<BeastOwlPounceSkill>();
    EXPECT_EQ(skill->numOfAttackTurn, 2) << "no hit reads past the schedule";
    // A copy says nothing more and keeps the cut.
    log.Clear();
    // The log was emptied just before, so an error found below can only come from making the copy.
    eng::GameObject* copy = eng::Instantiate(tpl);
    EXPECT_EQ(copy->GetComponent<BeastOwlPounceSkill>()->numOfAttackTurn, 2);
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

}  // namespace
