// The sword skills that move their caster to the target: the smoke
// apparition's dash and flurry, the impale's lunge and the shaming slash's
// knife and reappearance behind the target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/swords/ProficientImpaleSkill.h"
#include "game/skills/swords/ShamingSlashSkill.h"
#include "game/skills/swords/SmokeApparitionSkill.h"

namespace {

// Each template made here is what Out() takes to count the copies of it still in play. A skill
// that forgets to give an effect back therefore shows up as a count above zero, and AllOut() does
// the same over every template at once.
class SwordMoveTest : public MovingSkillTest {
public:
    // The base set-up runs first. Templates are made afresh for each test, so the counts begin
    // without copies left by an earlier one.
    void SetUp() override {
        MovingSkillTest::SetUp();
        trail = Template("TestTrail");
        burst = Template("TestBurst");
        hit = Template("TestHit");
        knife = Template("TestKnife");
        smoke = Template("TestSmoke");
    }
    // A 1 s cast released at 0.3 s, four hits after it.
    SmokeApparitionSkill* Apparition(const Walker& w) {
        // The range is 10, so with no target the dash ends at 10 - 1.5 = 8.5.
        auto* s = Give<SmokeApparitionSkill>(w, 10, 1, 0.3f);
        // Four hits share the 1 s cast, one every 0.25 s from the release: 0.3, 0.55, 0.8 and 1.05
        // s. The last lands after the cast time is over.
        s->releaseDamageCount = 4;
        s->hitEffect = hit;
        s->hitEffectTime = 0.2f;
        s->trailTemplate = trail;
        s->attackEffectTemplate = burst;
        s->moveSpeed = 20;
        s->attackRange = 1.5f;
        return s;
    }
    // The knife leaves at 0.1 s and needs 6 / 24 = 0.25 s for a target 6 units off. It arrives at
    // about 0.35 s, well before the release at 0.6 s, which leaves a gap where the caster has
    // moved but not yet struck.
    ShamingSlashSkill* Slash(const Walker& w) {
        auto* s = Give<ShamingSlashSkill>(w, 12, 1, 0.6f);
        s->speed = 24;
        s->attackRange = 1.5f;
        s->startThrowKnifeTime = 0.1f;
        s->knifeTemplate = knife;
        s->smokeEffectTemplate = smoke;
        s->attackEffectTemplate = burst;
        return s;
    }

    eng::GameObject* trail = nullptr;
    eng::GameObject* burst = nullptr;
    eng::GameObject* hit = nullptr;
    eng::GameObject* knife = nullptr;
    eng::GameObject* smoke = nullptr;
};

// Hits are not reported to the test. It samples the target's health each frame and takes every
// drop as one hit, so two hits in one frame would count as one.
TEST_F(SwordMoveTest, TheApparitionDashesShortOfItsTargetThenStrikesOnEvenBeatsUntilTheTargetDies) {
    struct Case {
        const char* name;
        // The target has this much health left after the second hit, or is untouched.
        bool diesAfterSecond;
        bool cancelAfterRelease;
        size_t hits;
    };
    const Case cases[] = {
        {"all four", false, false, 4},
        {"the target dies after the second", true, false, 2},
        {"cancelled after the release, the scheduled hits still land", false, true, 4},
    };
    for (const Case& c : cases) {
        // Caster and target are built anew for every pairing of case and kind and destroyed at the
        // end, so health, targets and positions cannot carry over.
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(c.name) + " by a " + Name(kind));
            Walker w = MakeCaster(kind);
            Apparition(w);
            Parts target = MakeVictim(kind, "Target", {0, 0, 6});
            Settle();
            w.p.entity->SetTarget(target.entity);
            Cast(w);
            const double start = eng::Time::time();
            std::vector<double> at;
            std::vector<int> amounts;
            int last = target.health->current();
            // The window has to outlast the fourth hit at about 1.05 s, and leave room for a
            // surplus hit to show.
            for (int i = 0; i < 100; ++i) {
                Frame();
                if (target.health->current() < last) {
                    at.push_back(eng::Time::time() - start);
                    amounts.push_back(last - target.health->current());
                    // This drop to zero comes after the second hit is recorded, and the reading of
                    // last below takes it in, so the test's own kill is not counted as a third
                    // hit.
                    if (c.diesAfterSecond && at.size() == 2) target.health->SetCurrent(0);
                }
                last = target.health->current();
                // The cancel falls between the first hit at 0.3 s and the second at 0.55 s. Asking
                // for a running cast keeps it from being repeated in later frames.
                if (c.cancelAfterRelease && at.size() == 1 && Casting(w)) {
                    w.p.equipment->CancelCast(false);
                    EXPECT_EQ(Out(trail), 0) << "the trail goes back with the cancel";
                }
            }
            // This stops the test on a wrong count, since the checks below read at[0] and
            // amounts[0], which do not exist when nothing was hit.
            ASSERT_EQ(at.size(), c.hits);
            for (size_t k = 0; k < at.size(); ++k) {
                // Times are measured from the first hit, so its own delay does not add to the
                // error. One frame of slack is needed because hits are only seen at frame ends.
                EXPECT_NEAR(at[k] - at[0], 0.25 * static_cast<double>(k), kFrame + 1e-6) << "hit " << k;
                EXPECT_EQ(amounts[k], amounts[0]) << "a quarter each";
            }
            EXPECT_NEAR(at[0], 0.3, 2 * kFrame) << "the first at the release";
            // From the origin toward z = 6 the dash must stop at z = 4.5.
            EXPECT_NEAR(Flat(w.p.entity->position(), {0, 0, 6}), 1.5f, 0.05f) << "1.5 short of the target";
            Frames(30);
            EXPECT_EQ(AllOut(), 0);
            eng::DestroyImmediate(w.p.entity->gameObject());
            eng::DestroyImmediate(target.entity->gameObject());
        }
    }
}

// The bystander at z = 8 is only 0.5 from where the dash ends, yet must lose nothing: being near
// the strike does not make it a target.
TEST_F(SwordMoveTest, TheApparitionWithoutATargetShowsItsBurstAndHitsNobody) {
    Walker w = MakeCaster(Kind::Monster);
    Apparition(w);
    Parts bystander = MakeVictim(Kind::Monster, "Bystander", {0, 0, 8});
    Settle();
    const int before = bystander.health->current();
    Cast(w);
    // The burst is counted while it is still out. The longer wait after it gives all scheduled
    // hits time to land, if there were any.
    Frames(30);
    EXPECT_EQ(Out(burst), 1);
    Frames(60);
    EXPECT_EQ(bystander.health->current(), before);
    EXPECT_NEAR(w.p.entity->position().z, 8.5f, 0.05f) << "1.5 short of the end of the range";
}

// The lunge ends at 8 - 1.5 = 6.5 well before the release at 0.7 s, so the target can be moved
// between the two.
TEST_F(SwordMoveTest, TheImpaleLungesShortOfItsTargetAndHitsItWhereverItStands) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* impale = Give<ProficientImpaleSkill>(w, 10, 1, 0.7f);
        impale->moveSpeed = 20;
        impale->attackRange = 1.5f;
        impale->effectTemplate = trail;
        Parts target = MakeVictim(kind, "Target", {0, 0, 8});
        Settle();
        w.p.entity->SetTarget(target.entity);
        const int before = target.health->current();
        Cast(w);
        // No frame has run since the cast, so the effect must come out in the cast call itself.
        EXPECT_EQ(Out(trail), 1);
        Frames(35);  // the lunge takes castRange / moveSpeed = 0.5 s
        EXPECT_NEAR(Flat(w.p.entity->position(), {0, 0, 8}), 1.5f, 0.05f);
        EXPECT_EQ(Out(trail), 0) << "its effect goes with the lunge";
        // The target steps away before the blow: it lands all the same.
        target.entity->transform()->SetPosition({9, 0, 9});
        // These frames carry the cast past 0.7 s. The target is now more than 9 units from the
        // caster, far outside the attack range of 1.5, so a distance check at the blow would fail
        // here.
        Frames(20);
        EXPECT_GT(before - target.health->current(), 0);
        eng::DestroyImmediate(w.p.entity->gameObject());
        eng::DestroyImmediate(target.entity->gameObject());
    }
}

TEST_F(SwordMoveTest, ACancelledImpaleTakesItsEffectBack) {
    Walker w = MakeCaster(Kind::Rival);
    auto* impale = Give<ProficientImpaleSkill>(w, 10, 1, 0.7f);
    // At 5 units a second the range of 10 takes 2 s, so the cancel ten frames in catches the lunge
    // on its way.
    impale->moveSpeed = 5;
    impale->effectTemplate = trail;
    Parts target = MakeVictim(Kind::Rival, "Target", {0, 0, 8});
    Settle();
    w.p.entity->SetTarget(target.entity);
    Cast(w);
    Frames(10);
    w.p.equipment->CancelCast(false);
    // Read after the cancel, so the comparison below covers only later movement. It can be exact
    // because nothing should write the position again.
    const glm::vec3 stopped = w.p.entity->position();
    EXPECT_EQ(Out(trail), 0);
    Frames(60);
    EXPECT_EQ(w.p.entity->position(), stopped) << "the lunge stops with the cancel";
}

TEST_F(SwordMoveTest, TheShamingSlashReappearsBehindItsTargetFacingItAndThePlayerKeepsIt) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        Slash(w);
        Parts target = MakeVictim(kind, "Target", {0, 0, 6});
        // It faces +x, so behind it is toward -x.
        target.entity->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        Settle();
        w.p.entity->SetTarget(target.entity);
        const int before = target.health->current();
        Cast(w);
        Frames(8);  // the knife leaves at 0.1 s
        EXPECT_EQ(Out(knife), 1);
        // The knife lands at about 0.35 s, so these frames end after the reappearance but before
        // the release at 0.6 s.
        Frames(20);  // 6 units at 24 a second
        EXPECT_EQ(Out(knife), 0);
        const glm::vec3 at = w.p.entity->position();
        // Behind a target at (0, 0, 6) that faces +x is 1.5 back along x: (-1.5, 0, 6).
        EXPECT_NEAR(at.x, -1.5f, 0.05f);
        EXPECT_NEAR(at.z, 6, 0.05f);
        const glm::vec3 facing = w.p.entity->transform()->forward();
        EXPECT_GT(facing.x, 0.99f) << "facing the target";
        EXPECT_EQ(target.health->current(), before) << "the blow waits for the release";
        // Someone else takes the caster's eye; the finish gives the player its target back.
        w.p.entity->SetTarget(nullptr);
        Frames(60);
        // The target was cleared before the release, and the blow still has to reach it.
        EXPECT_GT(before - target.health->current(), 0);
        EXPECT_FALSE(Casting(w));
        // Both sides are compared as booleans: a player must have its target again, and any other
        // kind must not.
        EXPECT_EQ(w.p.entity->target.Get() == target.entity, kind == Kind::Player);
        Frames(40);
        EXPECT_EQ(AllOut(), 0) << "smoke and flash go back after their time";
        eng::DestroyImmediate(w.p.entity->gameObject());
        eng::DestroyImmediate(target.entity->gameObject());
    }
}

TEST_F(SwordMoveTest, AShamingSlashCancelledWhileItsKnifeFliesStaysWhereItIs) {
    Walker w = MakeCaster(Kind::Player);
    auto* slash = Slash(w);
    // At 6 units a second the knife needs 1 s for the 6 units, so it is still in the air when the
    // cancel comes.
    slash->speed = 6;
    Parts target = MakeVictim(Kind::Player, "Target", {0, 0, 6});
    Settle();
    w.p.entity->SetTarget(target.entity);
    Cast(w);
    Frames(20);
    ASSERT_EQ(Out(knife), 1);
    w.p.equipment->CancelCast(false);
    EXPECT_EQ(Out(knife), 0) << "the knife goes back";
    // The wait runs past 1.1 s, when the knife would have arrived, so a reappearance left on a
    // schedule would show.
    Frames(80);
    EXPECT_LT(Flat(w.p.entity->position()), 0.05f) << "no reappearance";
}

}  // namespace
