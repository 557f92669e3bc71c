// The pooled blast: whom it hits around the point above it, once or each
// victim once, the freeze and status effect per victim, and the delayed form
// that dies with its object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/FighterFixture.h"
#include "game/skills/payloads/Explode.h"

namespace {

// Drives one blast object directly, without a skill or a pool: SetUp with a caster hands it the
// range, mode, mask and status effect, and OnExplode then strikes. The set-up has to come before
// each fresh blast, because it also empties the list of victims already hit. Monsters are placed
// around the blast, and a drop in their health, measured against a value noted beforehand, tells
// who was struck.
class ExplodeTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        mark.type = StatusEffectType::POISONED;
        mark.lifeTime = 5;
        eng::GameObject* go = eng::GameObject::Create("Blast");
        eng::GameObject* sparks = Child(go, "Sparks");
        particles = sparks->AddComponent<eng::ParticleSystem>();
        // Kept from playing by itself, so that isPlaying proves the blast started it.
        particles->playOnAwake = false;
        particles->looping = false;
        blast = go->AddComponent<Explode>();
        blast->explodeEffect = {particles};
    }
    Parts MakeMonster(const std::string& name, glm::vec3 at) {
        Parts m = Make<Monster>(name, at);
        m.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        return m;
    }
    void SetUp(Entity* caster, float range, bool aoe, bool freeze = false) {
        // The mask takes in players as well as monsters, so sparing the caster rests on the attack
        // check and not on layers.
        blast->SetExplodeInfo(caster, range, 1, aoe, eng::LayerMask::GetMask({"Monster", "Player"}), freeze,
                              2, 1, &mark);
    }
    static bool Hurt(const Parts& p, int before) { return p.health->current() < before; }

    StatusEffectData mark;
    Explode* blast = nullptr;
    eng::ParticleSystem* particles = nullptr;
};

TEST_F(ExplodeTest, NotAoeHitsOnlyTheFirstAttackableVictimWithItsFreezeAndEffect) {
    Parts hero = Make<Player>("Hero", {0, 0, 0});
    // Nearest to the centre but with no health left, so it must be passed over and not use up the
    // single hit.
    Parts dead = MakeMonster("Dead", {0.2f, 0, 0});
    Parts near = MakeMonster("Near", {0.6f, 0, 0});
    Parts mid = MakeMonster("Mid", {-1.2f, 0, 0});
    Parts far = MakeMonster("Far", {0, 0, 1.8f});
    blast->transform()->SetPosition({0, 0, 0});
    Frame();
    dead.health->SetCurrent(0);
    const int h = near.health->current();
    // A range of 3 takes in each of the monsters, so it is the mode and not the distance that
    // spares "Mid" and "Far".
    SetUp(hero.entity, 3, false, true);
    blast->OnExplode();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(Hurt(near, h));
    EXPECT_TRUE(near.entity->isFreezed);
    ASSERT_EQ(near.effects->statusEffects.size(), 1u);
    for (const Parts* other : {&mid, &far}) {
        // One starting health serves for the three living monsters, which are made alike.
        EXPECT_FALSE(Hurt(*other, h)) << other->entity->gameObject()->name();
        EXPECT_FALSE(other->entity->isFreezed);
        EXPECT_TRUE(other->effects->statusEffects.empty());
    }
    EXPECT_EQ(hero.health->current(), hero.health->max()) << "the caster is never hit";
    // The single-victim form leaves the list of struck victims empty; the list serves the form
    // that hits everyone.
    EXPECT_TRUE(blast->triggerEntities.empty());
}

TEST_F(ExplodeTest, AoeHitsEachVictimOnceAndASecondBlastSparesThem) {
    Parts hero = Make<Player>("Hero", {5, 0, 0});
    Parts twoColliders = MakeMonster("Brute", {0.5f, 0, 0});
    eng::GameObject* arm = Child(twoColliders.entity->gameObject(), "Arm");
    arm->SetLayer(eng::LayerMask::NameToLayer("Monster"));
    // The arm is near (0.9, 1, 0) and the sphere's centre at (0, 1, 0), so both of the brute's
    // colliders lie within 1.5.
    arm->transform()->SetLocalPosition({0.4f, 1, 0});
    arm->AddComponent<eng::CapsuleCollider>()->SetRadius(0.3f);
    // 0.9 below the blast object: the sphere's centre is one unit above it.
    Parts below = MakeMonster("Below", {-0.5f, -0.9f, 0});
    blast->transform()->SetPosition({0, 0, 0});
    Frame();
    const int h = twoColliders.health->current();
    SetUp(hero.entity, 1.5f, true);
    blast->OnExplode();
    // The damage of one blast, used as the unit below: a double hit through the arm would show in
    // the victim count or in the repeat.
    const int once = h - twoColliders.health->current();
    EXPECT_GT(once, 0);
    EXPECT_TRUE(Hurt(below, h));
    // Two bodies, though three colliders were in range.
    EXPECT_EQ(blast->triggerEntities.size(), 2u);
    const int belowAfter = below.health->current();
    // Strikes again without a new set-up, so the list still holds both victims and neither is
    // hurt.
    blast->OnExplode();
    EXPECT_EQ(h - twoColliders.health->current(), once);
    EXPECT_EQ(below.health->current(), belowAfter);
    // A new set-up starts a new list.
    SetUp(hero.entity, 1.5f, true);
    blast->OnExplode();
    EXPECT_EQ(h - twoColliders.health->current(), 2 * once);
}

TEST_F(ExplodeTest, ADelayedBlastHitsAfterItsDelayUnlessItsObjectGoesFirst) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivated" : "left");
        Parts hero = Make<Player>("Hero", {5, 0, 0});
        Parts m = MakeMonster("Goblin", {0.5f, 0, 0});
        blast->gameObject()->SetActive(true);
        Frame();
        const int h = m.health->current();
        SetUp(hero.entity, 2, true);
        // Due at 0.5 s; the checks at 0.4 s and 0.6 s stand on either side of it.
        blast->OnExplode(0.5f);
        EXPECT_TRUE(particles->isPlaying()) << "the particles start at once";
        rt->RunFor(0.4, kFrame);
        EXPECT_FALSE(Hurt(m, h));
        // Switched off 0.1 s before the blast is due.
        if (deactivate) blast->gameObject()->SetActive(false);
        rt->RunFor(0.2, kFrame);
        EXPECT_EQ(Hurt(m, h), !deactivate);
        // Switched on again and given a whole second, so a delay that was merely paused would have
        // time to run out and strike.
        blast->gameObject()->SetActive(true);
        rt->RunFor(1, kFrame);
        EXPECT_EQ(Hurt(m, h), !deactivate) << "a stopped blast does not come back";
        // Takes this pass's fighters out of play, since the next pass puts new ones on the same
        // spots.
        hero.entity->gameObject()->SetActive(false);
        m.entity->gameObject()->SetActive(false);
        Frame();
    }
}

}  // namespace
