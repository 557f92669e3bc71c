// Status effects: the stacking rule per type, live bonuses, particles from
// the pool and their return, and clearing at death.
#include <gtest/gtest.h>

#include "game/entities/FighterFixture.h"

namespace {

// Checks how status effects stack, add their bonuses, show a pooled particle and end. Each test
// makes a monster, runs a frame, applies effect data and reads back the list of running effects,
// the bonuses seen through the health, mana and combat parts, and the number of particles out of
// the pool. All effects use the same hit template, so one count covers every type. The fixture
// owns the effect data because running effects refer to it by raw pointer.
class StatusEffectTest : public FighterTest {
public:
    StatusEffectData* Data(StatusEffectType type, float lifeTime) {
        auto* d = new StatusEffectData;
        owned.emplace_back(d);
        d->type = type;
        d->lifeTime = lifeTime;
        d->skillEffect = effects->hitEffect;  // any pooled template will do
        return d;
    }
    int Particles() const { return Out(effects->hitEffect); }
    std::vector<std::unique_ptr<StatusEffectData>> owned;
};

TEST_F(StatusEffectTest, ALongerBurnReplacesTheRunningOneAndAShorterOneIsDropped) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    StatusEffectData* first = Data(StatusEffectType::BURN, 2);
    p.effects->ApplyEffect(first);
    ASSERT_EQ(Particles(), 1);
    StatusEffectData* longer = Data(StatusEffectType::BURN, 5);
    p.effects->ApplyEffect(longer);
    ASSERT_EQ(p.effects->statusEffects.size(), 1u);
    EXPECT_EQ(p.effects->statusEffects[0].data, longer);
    EXPECT_EQ(Particles(), 1);
    // Lifetimes decide: 5 replaced 2 above, and now 1 loses to 5. Comparing data pointers shows
    // which of the burns is the one running.
    p.effects->ApplyEffect(Data(StatusEffectType::BURN, 1));
    ASSERT_EQ(p.effects->statusEffects.size(), 1u);
    EXPECT_EQ(p.effects->statusEffects[0].data, longer);
    EXPECT_EQ(Particles(), 1);
    // Another family stacks beside it.
    p.effects->ApplyEffect(Data(StatusEffectType::FREEZE, 1));
    EXPECT_EQ(p.effects->statusEffects.size(), 2u);
}

TEST_F(StatusEffectTest, PoisonAndHealingStackTheirBonuses) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    for (StatusEffectType type : {StatusEffectType::POISONED, StatusEffectType::HEALING}) {
        StatusEffectData* d = Data(type, 3);
        d->healthPercentPerSecondBonus = -0.02f;
        d->damageBonus = 0.1f;
        p.effects->ApplyEffect(d);
        // Applying the same data object twice gives two entries, so the bonuses double: 2 x -0.02
        // = -0.04 for recovery and 2 x 0.1 = 0.2 for damage.
        p.effects->ApplyEffect(d);
        EXPECT_EQ(p.effects->statusEffects.size(), 2u);
        EXPECT_FLOAT_EQ(p.effects->GetHealthRecoveryBonus(), -0.04f);
        EXPECT_FLOAT_EQ(p.combat->increaseDamage(), 0.2f);
        EXPECT_FLOAT_EQ(p.health->recoveryRate(), 0.01f - 0.04f);
        // Without an argument this ends all running effects. The second type needs that empty
        // start, or its count would be 4 instead of 2.
        p.effects->RemoveEffect();
        EXPECT_EQ(Particles(), 0);
    }
    // Poison slows healing but cannot drain: regeneration stays at least 1.
    StatusEffectData* poison = Data(StatusEffectType::POISONED, 10);
    poison->healthPercentPerSecondBonus = -0.5f;
    p.effects->ApplyEffect(poison);
    p.health->SetCurrent(50);
    // The poison lives 10 seconds, so it covers the whole second. Health still climbs from 50 to
    // 51, although the summed rate is far below zero.
    rt->RunFor(1.0, kFrame);
    EXPECT_EQ(p.health->current(), 51);
}

TEST_F(StatusEffectTest, AMaximumBonusLastsExactlyAsLongAsItsEffect) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    StatusEffectData* d = Data(StatusEffectType::HEALING, 2);
    d->healthMaxBonus = 50;
    d->manaMaxBonus = 30;
    d->speedBonus = 0.25f;
    d->defenseBonus = 0.1f;
    p.effects->ApplyEffect(d);
    // Filling up to the raised maximum first gives the expiry something to cut: current health has
    // to come down to 100 together with the maximum.
    p.health->RecoverFull();
    EXPECT_EQ(p.health->max(), 150);
    EXPECT_EQ(p.mana->max(), 130);
    EXPECT_FLOAT_EQ(p.effects->GetSpeedBonus(), 0.25f);
    EXPECT_FLOAT_EQ(p.combat->defense(), 0.1f);
    // Stops at 1.98, just short of the lifetime of 2; the next 0.05 carries the clock past it to
    // 2.03.
    rt->RunFor(1.98, kFrame);
    EXPECT_EQ(p.health->max(), 150);
    rt->RunFor(0.05, kFrame);
    EXPECT_EQ(p.health->max(), 100);
    EXPECT_EQ(p.health->current(), 100);
    EXPECT_EQ(Particles(), 0);
}

TEST_F(StatusEffectTest, ChanceDeathAndTheChestDecideWhereItGoes) {
    Parts p = Make<Monster>("Goblin", {4, 0, 0});
    Frame();
    StatusEffectData* never = Data(StatusEffectType::HEALING, 2);
    never->effectProb = 0;
    p.effects->ApplyEffect(never);
    EXPECT_TRUE(p.effects->statusEffects.empty());

    p.effects->ApplyEffect(Data(StatusEffectType::BURN, 5));
    ASSERT_EQ(p.effects->statusEffects.size(), 1u);
    eng::Transform* particle = p.effects->statusEffects[0].effectParticle.transform();
    ASSERT_NE(particle, nullptr);
    // The particle hangs on the body so that it moves along with it. The monster stands away from
    // the origin, so a particle left there would fail the distance check.
    EXPECT_EQ(particle->parent(), p.entity->chessBody.Get());
    EXPECT_NEAR(glm::length(particle->position() - p.entity->chessBody->position()), 0, 1e-4f);

    p.effects->ApplyEffect(Data(StatusEffectType::POISONED, 5));
    // Reaching zero health clears both effects and returns their particles at once, with no frame
    // in between. A dead entity then refuses new effects.
    p.health->SetCurrent(0);
    EXPECT_TRUE(p.effects->statusEffects.empty());
    EXPECT_EQ(Particles(), 0);
    p.effects->ApplyEffect(Data(StatusEffectType::POISONED, 5));
    EXPECT_TRUE(p.effects->statusEffects.empty());
}

TEST_F(StatusEffectTest, WithoutThePoolTheBonusStillHolds) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    // With the pool gone there is no particle to take. The effect must still be listed and raise
    // the maximum from 100 to 110.
    PoolManagerMy::Destroy("GameEffect");
    StatusEffectData* d = Data(StatusEffectType::HEALING, 2);
    d->healthMaxBonus = 10;
    p.effects->ApplyEffect(d);
    EXPECT_EQ(p.health->max(), 110);
    EXPECT_FALSE(p.effects->statusEffects[0].effectParticle.IsOut());
}

}  // namespace
