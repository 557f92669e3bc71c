// The Buddha power's palm strikes, impact, leap and giant form, cast by each
// kind of fighter: two half strikes at their times, the hand's glow, a leap
// that lands on the target's old spot (off and back on the navigation mesh),
// and a form whose bonuses count from the cast start and whose size follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/Utils.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/fruits/BuddhaImpactSkill.h"
#include "game/skills/fruits/BuddhaLeapSkill.h"
#include "game/skills/fruits/BuddhaNormalAttack.h"
#include "game/skills/fruits/BuddhaTransfromSkill.h"

namespace {

// Adds to the moving fighters what these skills need: a record of when damage lands, a hand to
// hold effects, and the form, which is set up by hand instead of through Give.
class BuddhaFruitTest : public MovingSkillTest {
public:
    // The moments (since the cast start) at which the fighter lost health, over `frames` frames.
    std::vector<double> DropTimes(const Parts& v, int frames, double start) {
        std::vector<double> at;
        int last = v.health->current();
        // Health is sampled once a frame, so two hits in the same frame count as one drop and a
        // time is exact to about a frame. The helper runs the frames itself, so the caller must
        // not run them as well.
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (v.health->current() < last) at.push_back(eng::Time::time() - start);
            last = v.health->current();
        }
        return at;
    }
    // The giant form as skill 1 of the caster's weapon (no damage, no layers).
    BuddhaTransfromSkill* GiveForm(const Walker& w, float castTime, float release) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = 1;
        auto* s = w.p.weapon->gameObject()->AddComponent<BuddhaTransfromSkill>();
        s->skillId = 1;
        // The skill keeps only a plain pointer. The config is moved into configs below, which owns
        // it from then on; the move does not change its address, so the pointer stays good.
        s->skillConfig = config.get();
        s->castTime = castTime;
        s->releaseDamageTime = release;
        configs.push_back(std::move(config));
        return s;
    }
    eng::Transform* RightHand(const Walker& w) {
        eng::GameObject* hand = Child(w.p.entity->modelContainer.Get(), "RightHand");
        hand->transform()->SetLocalPosition({0.5f, 1, 0.2f});
        // The equipment must know the hand, as this is where the held effect is expected. The hand
        // is new and has no children, so a child count of 1 later means the effect.
        w.p.equipment->rightHandWeapon = hand->transform();
        return hand->transform();
    }
};

TEST_F(BuddhaFruitTest, ThePalmStrikesTwiceForHalfEachAtItsTimes) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* s = Give<BuddhaNormalAttack>(w, 3, 1, 0.25f);
        s->affectedAngle = 90;
        s->lookAtTarget = false;
        Parts ahead = MakeVictim(kind, "Ahead", {0, 0, 2});
        // It stands 0.14 from the caster at a bearing of 135 degrees, far outside the 45 degrees
        // that the cone allows to each side. It can be hit only because of how near it is.
        Parts touching = MakeVictim(kind, "Touching", {0.1f, 0, -0.1f});
        Parts behind = MakeVictim(kind, "Behind", {0, 0, -2});
        // Its second collider lies in the cone, its body does not.
        eng::GameObject* reach = Child(behind.entity->gameObject(), "Reach");
        reach->SetLayer(behind.entity->gameObject()->layer());
        // From a body at z = -2 this puts the second collider at z = 2, in the middle of the cone,
        // where it would bring damage if any collider counted.
        reach->transform()->SetLocalPosition({0, 1, 4});
        reach->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
        Settle();
        const int before[] = {ahead.health->current(), touching.health->current(), behind.health->current()};
        // Taken directly before the cast, since the strike times are measured from it.
        const double start = eng::Time::time();
        Cast(w);
        const std::vector<double> at = DropTimes(ahead, 70, start);
        ASSERT_EQ(at.size(), 2u);
        // The first strike falls at the release and the second half a second later. The margin of
        // 0.04 s is a little over two frames, while the 70 frames watched, about 1.17 s, would
        // show a third strike within that time.
        EXPECT_NEAR(at[0], 0.25, 0.04);
        EXPECT_NEAR(at[1], 0.75, 0.04);
        const int lost = Lost(ahead, before[0]);
        EXPECT_EQ(Lost(touching, before[1]), lost) << "on the caster's spot, whatever its bearing";
        EXPECT_EQ(Lost(behind, before[2]), 0) << "only the body collider counts";
        for (Parts* p : {&w.p, &ahead, &touching, &behind}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(BuddhaFruitTest, OneTurnStrikesOnce) {
    Walker w = MakeCaster(Kind::Monster);
    auto* s = Give<BuddhaNormalAttack>(w, 3, 1, 0.25f);
    // The test above leaves this setting alone and sees two strikes, so the single drop here comes
    // from it.
    s->numOfAttackTurn = 1;
    Parts ahead = MakeVictim(Kind::Monster, "Ahead", {0, 0, 2});
    Settle();
    const double start = eng::Time::time();
    Cast(w);
    EXPECT_EQ(DropTimes(ahead, 70, start).size(), 1u);
}

TEST_F(BuddhaFruitTest, TheImpactGlowsInTheHandUntilItsReleaseOrACancel) {
    // Both passes run the same number of frames, so the one difference between them is the cancel.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "released");
        Walker w = MakeCaster(Kind::Rival);
        eng::Transform* hand = RightHand(w);
        auto* s = Give<BuddhaImpactSkill>(w, 4, 1, 0.5f);
        s->affectedAngle = 90;
        s->lookAtTarget = false;
        s->onHandEffectTemplate = Template("TestGlow");
        Parts ahead = MakeVictim(Kind::Rival, "Ahead", {0, 0, 3});
        Settle();
        const int before = ahead.health->current();
        Cast(w);
        Frames(3);
        ASSERT_EQ(Out(s->onHandEffectTemplate), 1);
        EXPECT_EQ(hand->childCount(), 1) << "held on the hand";
        if (cancel) w.p.equipment->CancelCast(false);
        // With the 3 before, 33 frames or 0.55 s have passed, just beyond the release at 0.5 s. A
        // strike that survived the cancel would have landed by now.
        Frames(30);
        EXPECT_EQ(Out(s->onHandEffectTemplate), 0);
        EXPECT_EQ(Lost(ahead, before) > 0, !cancel);
        for (Parts* p : {&w.p, &ahead}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(BuddhaFruitTest, TheLeapLandsOnTheTargetsOldSpotAtTheReleaseAndBlasts) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* s = Give<BuddhaLeapSkill>(w, 10, 1, 0.7f);
        // The caster waits until 0.2 s and lands at the release at 0.7 s, which leaves half a
        // second in the air.
        s->startMoveTime = 0.2f;
        s->damangeRange = 2;
        // Each kind gets a landing template of its own, so the count below is not mixed up with an
        // effect still out from the pass before.
        s->explosionEffectTemplate = Template(std::string("TestLanding ") + Name(kind));
        Parts target = MakeVictim(kind, "Target", {0, 0, 6});
        Parts near = MakeVictim(kind, "Near", {1, 0, 6.5f});
        Settle();
        w.p.entity->SetTarget(target.entity);
        const int before = near.health->current();
        Cast(w);
        // At 0.1 s the cast has begun but the move has not. Shifting the target now shows that the
        // landing spot is fixed before the caster sets off.
        Frames(6);
        // The target steps aside: the leap goes where it stood.
        target.entity->transform()->SetPosition({6, 0, 6});
        Frames(4);
        EXPECT_NEAR(Flat(w.p.entity->position()), 0, 0.05f) << "still waiting at 0.17 s";
        // 20 frames, about 0.33 s, put the caster in mid-leap. The agent is checked only for the
        // kinds other than the player.
        Frames(10);
        if (kind != Kind::Player) {
            EXPECT_FALSE(w.agent->isActiveAndEnabled()) << "off the mesh in the air";
        }
        // 46 frames are about 0.77 s, shortly after the landing.
        Frames(26);
        EXPECT_NEAR(Flat(w.p.entity->position(), {0, 0, 6}), 0, 0.1f);
        // Near stands about 1.12 from the landing spot, within the blast's range of 2, while the
        // target has moved 6 away. The blast therefore belongs to the spot and not to the target.
        EXPECT_GT(Lost(near, before), 0);
        EXPECT_EQ(Out(s->explosionEffectTemplate), 1);
        if (kind != Kind::Player) {
            EXPECT_TRUE(w.agent->isActiveAndEnabled());
            const glm::vec3 at = w.p.entity->position();
            EXPECT_NEAR(at.y, Utils::NavMeshClosestPoint(at).y, 0.05f) << "back on the mesh";
        }
        for (Parts* p : {&w.p, &target, &near}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(BuddhaFruitTest, TheLeapWithoutATargetCancelsItself) {
    Walker w = MakeCaster(Kind::Monster);
    Give<BuddhaLeapSkill>(w, 10, 1, 0.7f);
    Settle();
    Cast(w);
    // No frame has run since the cast, so it must end within its own start. The later checks show
    // that the agent was not left switched off and that nobody moved.
    EXPECT_FALSE(Casting(w));
    Frames(60);
    EXPECT_NEAR(Flat(w.p.entity->position()), 0, 0.05f);
    EXPECT_TRUE(w.agent->isActiveAndEnabled());
}

TEST_F(BuddhaFruitTest, TheGiantFormTogglesItsBonusesAtOnceAndItsSizeAtTheRelease) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* s = GiveForm(w, 1, 0.4f);
        auto data = std::make_unique<StatusEffectData>();
        data->defenseBonus = 0.25f;
        data->damageBonus = 0.15f;
        // The skill holds a plain pointer to data that this pass owns. The caster is destroyed at
        // the end of the pass, before data goes out of scope, so the pointer does not outlive it.
        s->data = data.get();
        s->growUpEffectTemplate = Template("TestGrowUp");
        s->growDownEffectTemplate = Template("TestGrowDown");
        Settle();
        // The bonus is measured against what the fighter already has, since that need not be zero.
        // The same value must come back when the form is switched off.
        const float defense = w.p.equipment->defenseBonus;
        Cast(w);
        EXPECT_TRUE(s->isActive);
        EXPECT_NEAR(w.p.equipment->defenseBonus - defense, 0.25f, 1e-5f) << "from the cast start";
        EXPECT_NEAR(w.p.entity->transform()->localScale().x, 1, 1e-5f);
        // 70 frames are about 1.17 s, past the cast time of 1 s, so both the growth and its effect
        // must be finished.
        Frames(70);
        EXPECT_NEAR(w.p.entity->transform()->localScale().x, 2, 1e-4f) << "grown by the cast's end";
        EXPECT_EQ(AllOut(), 0) << "the grow effect goes back at the finish";
        Frames(130);  // past the player's cooldown
        // Casting again while the form is active ends it: the bonus goes at once, and the size
        // follows during the cast as it did on the way up.
        Cast(w);
        EXPECT_FALSE(s->isActive);
        EXPECT_NEAR(w.p.equipment->defenseBonus, defense, 1e-5f);
        Frames(70);
        EXPECT_NEAR(w.p.entity->transform()->localScale().x, 1, 1e-4f);
        eng::DestroyImmediate(w.p.entity->gameObject());
    }
}

TEST_F(BuddhaFruitTest, TakingTheFruitOffWhileGiantBringsTheSizeBack) {
    Walker w = MakeCaster(Kind::Player);
    GiveForm(w, 1, 0.4f);
    Settle();
    Cast(w);
    Frames(70);
    ASSERT_NEAR(w.p.entity->transform()->localScale().x, 2, 1e-4f);
    // No second cast is made here, so unequipping alone has to start the shrink, and the shrink
    // has to go on after the weapon is off.
    w.p.weapon->UnEquip();
    // 18 frames are 0.3 s, half the way back. The wide bounds below rule out a size that jumps at
    // once and one that has not moved yet.
    Frames(18);  // under the 0.6 s the way back takes
    const float halfway = w.p.entity->transform()->localScale().x;
    EXPECT_GT(halfway, 1.05f);
    EXPECT_LT(halfway, 1.95f);
    // 48 frames, or 0.8 s, have now passed since the fruit came off, which is more than the 0.6 s
    // needed.
    Frames(30);
    EXPECT_NEAR(w.p.entity->transform()->localScale().x, 1, 1e-4f);
}

}  // namespace
