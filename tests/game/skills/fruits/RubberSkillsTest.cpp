// The rubber power's skills on a caster whose hands are half a unit to each
// side and whose left foot is at its feet, with fists and limbs built here:
// fists that stretch out of the hands and hit once per punch, the limb that
// slams down from the foot, the blast around the weapon and the flurry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/skills/fruits/CannonSkill.h"
#include "game/skills/fruits/RubberAAGetTrigger.h"
#include "game/skills/fruits/RubberAutoAttack.h"
#include "game/skills/fruits/RubberElepantGun.h"
#include "game/skills/fruits/RubberSkillHand.h"
#include "game/skills/fruits/RushSkill.h"
#include "game/skills/fruits/SmashSkill.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

// The tests run the rubber skills on one player caster and read the outcome from the recorded
// hits, from which objects the pool counts as spawned, and from the scale a limb is left with. A
// test gives the caster a skill, sets its timings, steps at least a frame, casts, and steps on
// until a condition holds. Punches of the normal attack are fired by hand through Punch.
// References to fists and limbs are kept past their return, because a pooled object still exists
// and a tween left running on it would show as a changed scale.
class RubberSkillsTest : public PayloadTest {
public:
    void SetUp() override {
        PayloadTest::SetUp();
        caster = MakeCaster<Player>("Hero");
        foot = Anchor(caster.parts, "LeftFoot", {-0.2f, 0, 0});
        caster.parts.equipment->leftFootTransfrom = foot;
    }
    // Tweens live outside the fixture, so one still running here would carry on into the next
    // test. They are killed first, while the objects they move still exist.
    void TearDown() override {
        eng::Tweens::KillAll();
        PayloadTest::TearDown();
    }

    // A fist whose reach box runs one unit along +x from the hand at scale 1.
    eng::GameObject* FistTemplate() {
        eng::GameObject* go = Template("Fist");
        auto* hand = go->AddComponent<RubberSkillHand>();
        hand->handCube = Child(go, "Limb");
        eng::GameObject* reach = Child(go, "Reach");
        auto* box = reach->AddComponent<eng::BoxCollider>();
        box->SetIsTrigger(true);
        // Centre 0.5 and size 1 put the box from x = 0 to x = 1, with its near face on the hand.
        // Scaling the fist to 3 therefore makes it reach from 0 to 3 without the near end leaving
        // the hand.
        box->SetCenter({0.5f, 0, 0});
        box->SetSize({1, 0.4f, 0.4f});
        // The trigger sits on the child that has the collider while the hand is on the root, so
        // the link between them has to be set here.
        reach->AddComponent<RubberAAGetTrigger>()->rubberAutoAttackHand = hand;
        fistTemplate = go;
        return go;
    }
    // Every fist out now, by the x of where it stands.
    std::vector<eng::GameObject*> FistsOut() const {
        // A fist given back to the pool is not destroyed, so being alive is not enough: IsSpawned
        // separates the fists in use from those waiting for reuse.
        std::vector<eng::GameObject*> out;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) && go->GetComponent<RubberSkillHand>())
                out.push_back(go.get());
        return out;
    }
    // Matches the whole name, which is why the looped tests add the case's name to their monsters:
    // hits of an earlier round's victim are not counted again.
    int Hits(const std::string& victim) const {
        int n = 0;
        for (const auto& h : caster.combat->hits) n += h.victim == victim;
        return n;
    }
    // A failed ASSERT leaves just this helper and the calling test runs on, so a missing event
    // also shows up there as a punch that launched nothing.
    static void Punch(RubberAAGetAnimEvent* receiver) {
        // As the animator calls it: by the event's name.
        const auto* op = receiver->Type().FindOperation<>("SpawnPunchEvent");
        ASSERT_NE(op, nullptr);
        (*op)(receiver);
    }

    Caster caster;
    eng::Transform* foot = nullptr;
    eng::Ref<eng::GameObject> fistTemplate;
};

// The hands are at x = 0.5 and x = -0.5, so the x of a newly launched fist tells which hand threw
// it. Two punches in one cast and a third in the next must give 0.5, -0.5, 0.5.
TEST_F(RubberSkillsTest, NormalAttackPunchesAtEachEventFromItsFirstReleaseOnHandsTakingTurnsAcrossCasts) {
    auto* attack = Give<RubberAutoAttack>(caster.parts, 5, 1);
    attack->handTemplate = FistTemplate();
    attack->punchTime = 0.1f;
    Frame();
    Cast(caster.parts, attack);
    Frames(8);
    EXPECT_EQ(caster.parts.entity->gameObject()->GetComponent<RubberAAGetAnimEvent>(), nullptr)
        << "no receiver before the first release: the clip's early punches launch nothing";
    // The receiver is put on the caster at the first release, so it can be fetched only after
    // spawnEvent turns true.
    RunUntil([&] { return attack->spawnEvent; }, 1);
    auto* receiver = caster.parts.entity->gameObject()->GetComponent<RubberAAGetAnimEvent>();
    ASSERT_NE(receiver, nullptr);
    std::vector<float> sides;
    // Comparing the count before and after shows that one event launches exactly one fist. The
    // attack's catingHand refers to the newest fist, so it has to be read before the next punch
    // replaces it.
    auto punchAndNote = [&] {
        const size_t before = FistsOut().size();
        Punch(receiver);
        const std::vector<eng::GameObject*> out = FistsOut();
        ASSERT_EQ(out.size(), before + 1);
        sides.push_back(attack->catingHand.transform()->position().x);
    };
    punchAndNote();
    punchAndNote();
    RunUntil([&] { return caster.parts.equipment->castingSkill.Get() == nullptr; }, 2);
    // The first cast has started the cooldown; clearing it lets the second cast begin straight
    // away.
    attack->coolDownEnd = 0;
    Cast(caster.parts, attack);
    // No wait for a release this time: the receiver from the first cast is still on the caster and
    // launches at once.
    punchAndNote();
    EXPECT_EQ(sides, (std::vector<float>{0.5f, -0.5f, 0.5f})) << "right, left, right";
    // Taking the weapon off and on again makes a new attack, which takes the receiver over.
    EXPECT_EQ(caster.parts.entity->gameObject()->GetComponents<RubberAAGetAnimEvent>().size(), 1u);
    Frames(64);
    EXPECT_TRUE(FistsOut().empty()) << "each fist goes back after its retraction";
}

// Two fists are in the air when the cast is cancelled. The attack refers to the newest one, so
// that one is pulled back at once, while the first runs its own course and returns later.
TEST_F(RubberSkillsTest, AFistHitsOncePerPunchAndACancelTakesOnlyTheLastFist) {
    MakeMonster("Crab", {0.5f, 0, 2});
    auto* attack = Give<RubberAutoAttack>(caster.parts, 5, 1);
    attack->handTemplate = FistTemplate();
    attack->punchTime = 0.25f;
    // The crab stands 2 ahead of the right hand, so a fist that stretches to 3 passes over it on
    // the way out and leaves it on the way back. That is one contact, and must stay one hit.
    attack->punchRange = 3;
    // Long enough that the cast is still running when it is cancelled below.
    attack->castTime = 2;
    Frame();
    Cast(caster.parts, attack);
    RunUntil([&] { return attack->spawnEvent; }, 1);
    auto* receiver = caster.parts.entity->gameObject()->GetComponent<RubberAAGetAnimEvent>();
    ASSERT_NE(receiver, nullptr);
    Punch(receiver);  // right, at the crab: in at the stretch, out at the retraction
    eng::Ref<eng::GameObject> first = attack->catingHand.gameObject();
    Frames(24);
    ASSERT_EQ(Hits("Crab"), 1);
    EXPECT_FLOAT_EQ(caster.combat->hits[0].fraction, 0.5f) << "half the attack's damage";
    Punch(receiver);  // left, while the right one retracts
    eng::Ref<eng::GameObject> second = attack->catingHand.gameObject();
    Frames(4);
    caster.parts.equipment->CancelCast(false);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(pool->IsSpawned(second.Get())) << "the last fist goes at once";
    EXPECT_TRUE(pool->IsSpawned(first.Get())) << "the earlier one finishes its retraction";
    // Taken right after the cancel. If the stretch were still running on the pooled fist, its
    // scale would differ after the next 48 frames, and the next user of that fist would inherit
    // the movement.
    const glm::vec3 cut = second->transform()->localScale();
    Frames(48);
    EXPECT_EQ(second->transform()->localScale(), cut) << "nothing stretches a fist back in the pool";
    EXPECT_FALSE(pool->IsSpawned(first.Get()));
    EXPECT_EQ(Hits("Crab"), 1);
}

// A cannon punch has two strikes, the wind-back and the punch, and a victim can be hit once by
// each. With damage 2, each strike deals 1.
TEST_F(RubberSkillsTest, CannonFistsHitOnTheWindBackAndAgainOnThePunchAndGoWithTheCast) {
    struct Case {
        const char* name;
        float castTime;
        int hits;
    };
    // The release comes at 0.5 s, the wind-back lasts 0.25 s and the punch 0.2 s, so the punch
    // runs from 0.75 to 0.95 s. A cast of 0.9 s ends inside it, after the second hit has already
    // landed, so both cases expect two.
    for (const Case& c : {Case{"whole", 1.5f, 2}, Case{"cut short in mid-punch", 0.9f, 2}}) {
        SCOPED_TRACE(c.name);
        // Beside the right hand: inside its reach behind the hand and in front of it.
        Parts monster = MakeMonster(std::string("Crab ") + c.name, {1.1f, 0, 0});
        auto* cannon = Give<CannonSkill>(caster.parts, 5, 2);
        cannon->handTemplate = FistTemplate();
        cannon->castTime = c.castTime;
        cannon->releaseDamageTime = 0.5f;
        cannon->holdTime = 0.25f;
        cannon->punchTime = 0.2f;
        cannon->punchRange = 3;
        cannon->autoAttack = false;
        Frame();
        // The caster and its weapon are kept between rounds while the skill is destroyed and made
        // anew, so the weapon has to load its skills again before the cast.
        caster.parts.weapon->LoadSkill(caster.parts.entity);
        caster.combat->hits.clear();
        Cast(caster.parts, cannon);
        RunUntil([&] { return cannon->rightHandCating.IsOut(); }, 1);
        // The right fist coming out marks the release; hit times below are measured from here,
        // which makes 0.25 the border between wind-back and punch.
        const double release = eng::Time::time();
        eng::Ref<eng::GameObject> right = cannon->rightHandCating.gameObject();
        RunUntil([&] { return caster.parts.equipment->castingSkill.Get() == nullptr; }, 2);
        EXPECT_TRUE(FistsOut().empty()) << "both fists go at the end of the cast";
        // The scale the fist was left with when the cast ended, not anything of the left hand.
        const glm::vec3 left = right->transform()->localScale();
        Frames(40);
        EXPECT_EQ(right->transform()->localScale(), left) << "nothing moves a fist back in the pool";
        std::vector<double> at;
        for (const auto& h : caster.combat->hits)
            if (h.victim == monster.entity->gameObject()->name()) at.push_back(h.at - release);
        ASSERT_EQ(static_cast<int>(at.size()), c.hits);
        EXPECT_LT(at[0], 0.25) << "during the wind-back";
        EXPECT_GE(at[1], 0.25) << "again once the punch starts";
        EXPECT_FLOAT_EQ(caster.combat->hits[0].fraction, 1.0f);
        // Monster and skill are removed so that the next round has one of each and its fists meet
        // no earlier crab.
        eng::DestroyImmediate(monster.entity->gameObject());
        eng::DestroyImmediate(cannon);
    }
}

// The blast is tied to the release and not to the limb: holdTime 0.3 plus returnTime 0.2 puts it
// 0.5 s after the release, even though the cancel has taken the limb away. Near is about 1.6 from
// the foot, inside the range of 2.5; Far is about 6 away.
TEST_F(RubberSkillsTest, ASmashCancelledInItsStretchStillBlastsAtTheFootWhenTheSlamWouldHaveEnded) {
    MakeMonster("Near", {-1.5f, 0, 1});
    Parts far = MakeMonster("Far", {0, 0, 6});
    auto* smash = Give<SmashSkill>(caster.parts, 5, 2);
    smash->handTemplate = Template("Limb");
    eng::GameObject* blast = Template("Blast");
    blast->AddComponent<Explode>();
    smash->explode = blast;
    smash->holdTime = 0.3f;
    smash->returnTime = 0.2f;
    smash->smashHeight = 5;
    smash->explodeRange = 2.5f;
    smash->autoAttack = false;
    Frame();
    Cast(caster.parts, smash);
    RunUntil([&] { return smash->catingHand.IsOut(); }, 1);
    const double release = eng::Time::time();
    eng::Ref<eng::GameObject> limb = smash->catingHand.gameObject();
    Frames(8);
    EXPECT_GT(limb->transform()->localScale().y, 1.5f) << "the limb stretches up";
    caster.parts.equipment->CancelCast(false);
    EXPECT_FALSE(pool->IsSpawned(limb.Get())) << "the limb goes with the cancel";
    const glm::vec3 cut = limb->transform()->localScale();
    RunUntil([&] { return !caster.combat->hits.empty(); }, 1);
    EXPECT_NEAR(eng::Time::time() - release, 0.5, 2.0 / 64);
    Frames(32);
    EXPECT_EQ(limb->transform()->localScale(), cut) << "nothing moves it in the pool";
    EXPECT_EQ(Victims(caster), std::vector<std::string>{"Near"}) << "once, around the left foot";
    EXPECT_FLOAT_EQ(caster.combat->hits[0].fraction, 2.0f) << "the whole fraction";
    EXPECT_EQ(far.health->current(), far.health->max());
}

// LimbLength maps the time since the release to a length, so it is checked without a cast. It goes
// from 1 to smashHeight during the hold, then down through zero to -1 during the return; the
// negative length is the limb pointing down.
TEST_F(RubberSkillsTest, TheLimbStretchesUpThenSwingsThroughTheFootToPointDown) {
    auto* smash = Give<SmashSkill>(caster.parts, 5, 1);
    smash->holdTime = 0.4f;
    smash->returnTime = 0.2f;
    smash->smashHeight = 6;
    EXPECT_FLOAT_EQ(smash->LimbLength(0), 1);
    EXPECT_FLOAT_EQ(smash->LimbLength(0.4f), 6);
    EXPECT_FLOAT_EQ(smash->LimbLength(0.6f), -1);
    // Out-quad at half time has covered 1 - 0.5 * 0.5 = 0.75 of the way, giving 1 + 5 * 0.75 =
    // 4.75. A linear stretch would give exactly 3.5 and fail.
    EXPECT_GT(smash->LimbLength(0.2f), 3.5f) << "out-quad: most of the way by half time";
}

TEST_F(RubberSkillsTest, TheElephantGunBlastsAroundTheWeaponNotTheFeet) {
    MakeMonster("Ahead", {0, 0, 5.5f});
    Parts behind = MakeMonster("Behind", {0, 0, -2.5f});
    auto* gun = Give<RubberElepantGun>(caster.parts, 2, 3);
    // With the weapon 4 ahead and a range of 2, Ahead is 1.5 from it though 5.5 from the feet, and
    // Behind is 6.5 from it.
    gun->transform()->SetLocalPosition({0, 0, 4});
    Frame();
    Cast(caster.parts, gun);
    RunUntil([&] { return !caster.combat->hits.empty(); }, 1);
    // A few more frames, so that a second hit on the same victim would be seen.
    Frames(4);
    EXPECT_EQ(Victims(caster), std::vector<std::string>{"Ahead"}) << "each once, within reach of the weapon";
    EXPECT_FLOAT_EQ(caster.combat->hits[0].fraction, 3.0f);
    EXPECT_EQ(behind.health->current(), behind.health->max());
}

// The first recorded hit is the stun, and the flurry follows it. The damage of 2 is split over
// five hits, 0.4 each, and the share stays the same when the target dies early.
TEST_F(RubberSkillsTest, TheRushStunsItsTargetForTheCastAndHitsUntilEitherSideDies) {
    struct Case {
        const char* name;
        int diesAfter;  // 0: never
        int hits;
    };
    for (const Case& c : {Case{"all five", 0, 5}, Case{"the target dies after the third", 3, 3}}) {
        SCOPED_TRACE(c.name);
        Parts target = MakeMonster(std::string("Target ") + c.name, {0, 0, 1.5f});
        // Plenty of health, so the flurry itself does not kill the target and the death comes when
        // the test sets it.
        target.health->baseHealth = {100000, 0};
        eng::GameObject* flurry = Template("Flurry");
        auto* rush = Give<RushSkill>(caster.parts, 5, 2);
        rush->castTime = 1.5f;
        rush->releaseDamageTime = 0.1f;
        rush->releaseDamageCount = 5;
        rush->attackEffect = flurry;
        rush->autoAttack = false;
        Frames(2);
        caster.parts.weapon->LoadSkill(caster.parts.entity);
        caster.parts.entity->SetTarget(target.entity);
        caster.combat->hits.clear();
        Cast(caster.parts, rush);
        const double start = eng::Time::time();
        const std::string name = target.entity->gameObject()->name();
        std::vector<double> ticks;
        // Stepped by hand so that the target can be killed between two hits; the limit of 3 s,
        // twice the cast time, keeps a cast that does not end from hanging the test.
        while (caster.parts.equipment->castingSkill.Get() != nullptr && eng::Time::time() - start < 3) {
            Frame();
            // The stun counts as a hit too, so a death after the third flurry hit is due when four
            // are recorded.
            if (c.diesAfter > 0 && static_cast<int>(caster.combat->hits.size()) == c.diesAfter + 1 &&
                target.entity->alive())
                target.health->SetCurrent(0);
        }
        ASSERT_FALSE(caster.combat->hits.empty());
        const auto& stun = caster.combat->hits[0];
        EXPECT_EQ(stun.victim, name);
        EXPECT_FLOAT_EQ(stun.stunChance, 1);
        EXPECT_FLOAT_EQ(stun.stunTime, 1.5f) << "a certain stun for the whole cast";
        int flurryHits = 0;
        for (size_t i = 1; i < caster.combat->hits.size(); ++i) {
            EXPECT_FLOAT_EQ(caster.combat->hits[i].fraction, 2.0f / 5);
            ++flurryHits;
        }
        EXPECT_EQ(flurryHits, c.hits);
        eng::DestroyImmediate(target.entity->gameObject());
        eng::DestroyImmediate(rush);
    }
}

// No frame is stepped between the cancel and the last check, so the effect has to go back to the
// pool within CancelCast itself.
TEST_F(RubberSkillsTest, ACancelledRushTakesItsEffectBackAtOnce) {
    Parts target = MakeMonster("Target", {0, 0, 1.5f});
    eng::GameObject* flurry = Template("Flurry");
    auto* rush = Give<RushSkill>(caster.parts, 5, 2);
    rush->castTime = 2;
    rush->releaseDamageTime = 0.1f;
    rush->attackEffect = flurry;
    Frames(2);
    caster.parts.entity->SetTarget(target.entity);
    Cast(caster.parts, rush);
    RunUntil([&] { return rush->newAttackEffect.IsOut(); }, 1);
    ASSERT_EQ(Out(flurry), 1);
    caster.parts.equipment->CancelCast(false);
    EXPECT_EQ(Out(flurry), 0);
}

}  // namespace
