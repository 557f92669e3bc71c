// The damage formula, the side rule, refused hits, the kill event and where
// damage numbers appear.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/entities/FighterFixture.h"
#include "game/gameplay/TextDamage.h"

namespace {

class CombatTest : public FighterTest {};

TEST_F(CombatTest, HitsFollowTheDamageTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        bool rival;
        int island;
        float fraction;
        float damageBonus;
        float victimDefense;
        int expected;
    };
    // A hit is the stat of 12 times fraction, damage bonus and defence, rounded, plus a flat 10.
    // The worked example is 12 x 1.5 x 1.1 x 0.8 = 15.84, rounded to 16, and 16 + 10 = 26. Defence
    // counts between 0 and 0.5, and a damage bonus of -1 or lower brings the scaled part to 0.
    // Rivals have a lower limit set by their island: 1 on island 0 and 6 on island 3.
    const Case cases[] = {
        {"worked example, player", false, 0, 1.5f, 0.1f, 0.2f, 26},
        {"worked example, rival fighter on island 3", true, 3, 1.5f, 0.1f, 0.2f, 6},
        {"zero fraction gives the flat part", false, 0, 0, 0.1f, 0.2f, 10},
        {"zero fraction, rival on island 0", true, 0, 0, 0, 0, 1},
        {"zero fraction, rival floor of its island", true, 3, 0, 0, 0, 6},
        {"defence capped at 0.5", false, 0, 1, 0, 0.9f, 16},  // 12 x 0.5 = 6
        {"negative defence counts as 0", false, 0, 1, 0, -0.4f, 22},
        {"damage bonus of -1 gives the flat part", false, 0, 1, -1, 0, 10},
        {"damage bonus below -1 gives the flat part", false, 0, 1, -3, 0, 10},
        {"a huge fraction saturates", false, 0, 1e30f, 0, 0, std::numeric_limits<int32_t>::max()},
        {"a NaN fraction counts as none", false, 0, nan, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts attacker = c.rival ? Make<FakePlayer>("Rival") : Make<Player>("Hero");
        if (c.rival) {
            auto* map = eng::GameObject::Create("Map")->AddComponent<Map>();
            map->index = c.island;
            // A rival's result depends on its island, so the map must be attached before it hits.
            static_cast<FakePlayer*>(attacker.entity)->map = map;
        }
        attacker.equipment->damageBonus = c.damageBonus;
        Parts victim = Make<Monster>("Goblin", {2, 0, 0});
        victim.equipment->defenseBonus = c.victimDefense;
        // The victim gets the largest possible health so that its death does not cut a result
        // short.
        victim.health->baseHealth.baseValue = std::numeric_limits<int32_t>::max();
        Frame();
        const int before = victim.health->current();
        attacker.combat->DealDamageAt(victim.entity, c.fraction, 0, 0);
        // A victim cannot lose more than it has, so the saturated case is compared with the health
        // it started with.
        EXPECT_EQ(before - victim.health->current(), std::min(c.expected, before));
        attacker.entity->gameObject()->SetActive(false);
        victim.entity->gameObject()->SetActive(false);
    }
}

TEST_F(CombatTest, TheStatOfTheWeaponInUseDrivesTheDamage) {
    Parts fruit = Make<Player>("Hero", {}, 1, 2);
    fruit.level->baseFruitLevel = 5;
    // The weapon is worn before its type is put in use, so the stat that counts switches to fruit.
    // The 2 / 3 below is a whole-number division and adds 0.
    fruit.equipment->Wear(ItemType::FRUIT, fruit.weapon);
    fruit.equipment->weaponTypeInUse = ItemType::FRUIT;
    EXPECT_EQ(fruit.combat->totalStatDamage(), 10);  // 2 x 5 + 2 / 3
    // A hat is not a weapon, so no stat counts and the total is 0.
    fruit.equipment->weaponTypeInUse = ItemType::HAT;
    EXPECT_EQ(fruit.combat->totalStatDamage(), 0);
}

TEST_F(CombatTest, ARefusedHitChangesNothing) {
    struct Case {
        const char* name;
        // Brings the fresh pair into the state that must refuse the hit, just before the hit is
        // made.
        std::function<void(Parts& attacker, Parts& victim)> arrange;
        bool selfHit;
    };
    const Case cases[] = {
        {"dead victim", [](Parts&, Parts& v) { v.health->SetCurrent(0); }, false},
        {"dead attacker", [](Parts& a, Parts&) { a.health->SetCurrent(0); }, false},
        {"invincible victim", [](Parts&, Parts& v) { v.combat->invincible = true; }, false},
        {"self", [](Parts&, Parts&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts attacker = Make<Player>("Hero");
        // An aggro monster is used because it counts how often it was provoked, which a refused
        // hit must not do.
        Parts victim = Make<AggroMonster>("Goblin", {2, 0, 0});
        Frame();
        c.arrange(attacker, victim);
        Entity* target = c.selfHit ? attacker.entity : victim.entity;
        Health* health = c.selfHit ? attacker.health : victim.health;
        // Read after arrange, because two of the cases set a fighter's health to 0.
        const int before = health->current();
        int kills = 0;
        attacker.combat->onKilledEnemy.AddListener([&](Entity*) { ++kills; });
        // The hit asks for a stun as well, and StunAt then tries one without damage, so both ways
        // in have to refuse.
        attacker.combat->DealDamageAt(target, 1, 1, 5);
        attacker.combat->StunAt(target, 1, 5);
        EXPECT_EQ(health->current(), before);
        EXPECT_FALSE(target->isStuned);
        EXPECT_EQ(static_cast<AggroMonster*>(victim.entity)->aggroCount, 0);
        // Still at its starting value: a refused hit does not put the target in combat.
        EXPECT_EQ(target->lastCombatTime, 0);
        EXPECT_EQ(kills, 0);
        // None of the three effects may have been taken from the pool.
        EXPECT_EQ(Out(effects->hitEffect), 0);
        EXPECT_EQ(Out(effects->textDamage), 0);
        EXPECT_EQ(Out(effects->stunEffect), 0);
        attacker.entity->gameObject()->SetActive(false);
        victim.entity->gameObject()->SetActive(false);
    }
}

TEST_F(CombatTest, SidesDecideWhoMayHitWhom) {
    Parts player = Make<Player>("Hero");
    Parts rival = Make<FakePlayer>("Rival", {1, 0, 0});
    Parts monster = Make<Monster>("Goblin", {2, 0, 0});
    Parts other = Make<Monster>("Orc", {3, 0, 0});
    Frame();
    // The player and the rival stand on one side and the monsters on the other. The pairs are
    // asked in both directions where the sides differ, and no hit is made.
    EXPECT_TRUE(player.entity->CanAttack(monster.entity));
    EXPECT_FALSE(player.entity->CanAttack(rival.entity));
    EXPECT_TRUE(rival.entity->CanAttack(monster.entity));
    EXPECT_FALSE(rival.entity->CanAttack(player.entity));
    EXPECT_TRUE(monster.entity->CanAttack(player.entity));
    EXPECT_TRUE(monster.entity->CanAttack(rival.entity));
    EXPECT_FALSE(monster.entity->CanAttack(other.entity));
}

TEST_F(CombatTest, AnAllowedHitStunsAggroesAndShowsItsEffects) {
    Parts attacker = Make<Player>("Hero");
    Parts victim = Make<AggroMonster>("Goblin", {2, 0, 0});
    // Lets the clock run past zero, so the check on lastCombatTime below can tell a recorded time
    // from the starting value.
    Frames(10);
    attacker.combat->DealDamageAt(victim.entity, 1, 1, 2);
    auto* monster = static_cast<AggroMonster*>(victim.entity);
    EXPECT_EQ(monster->aggroCount, 1);
    EXPECT_EQ(monster->lastAttacker, attacker.entity);
    EXPECT_TRUE(victim.entity->isStuned);
    EXPECT_EQ(Out(effects->stunEffect), 1);
    EXPECT_EQ(Out(effects->hitEffect), 1);
    EXPECT_EQ(Out(effects->textDamage), 1);
    EXPECT_GT(victim.entity->lastCombatTime, 0);
    // Attacker and victim enter combat at the same moment.
    EXPECT_EQ(attacker.entity->lastCombatTime, victim.entity->lastCombatTime);
    // The hit lands on the victim's side facing the attacker.
    eng::GameObject* hit = nullptr;
    for (const auto& go : rt->objects)
        if (go && pool->IsSpawned(go.get()) && go->name().rfind("HitEffect", 0) == 0) hit = go.get();
    ASSERT_NE(hit, nullptr);
    // The attacker stands at 0 and the victim at 2, so a point on the facing side has x below 2.
    EXPECT_LT(hit->transform()->position().x, 2.0f);
    EXPECT_NEAR(hit->transform()->position().y, 1.0f, 0.01f);
}

TEST_F(CombatTest, TheKillingHitDiesBeforeTheKillEventOnceAndItsStunIsLost) {
    Parts attacker = Make<Player>("Hero");
    Parts victim = Make<Monster>("Goblin", {2, 0, 0});
    Frame();
    // A plain hit takes 12 + 10 = 22, so 5 health makes the next one deadly.
    victim.health->SetCurrent(5);
    std::vector<std::string> order;
    victim.entity->onDead.AddListener([&] { order.push_back("dead"); });
    attacker.combat->onKilledEnemy.AddListener([&](Entity* e) {
        EXPECT_EQ(e, victim.entity);
        order.push_back("kill");
    });
    attacker.combat->DealDamageAt(victim.entity, 1, 1, 5);
    // The second hit finds a dead victim and is refused, so neither event may appear twice.
    attacker.combat->DealDamageAt(victim.entity, 1, 1, 5);
    // The victim's own death event comes first, so listeners to the kill already find it dead.
    EXPECT_EQ(order, (std::vector<std::string>{"dead", "kill"}));
    EXPECT_EQ(victim.health->current(), 0);
    EXPECT_FALSE(victim.entity->isStuned);
    EXPECT_EQ(Out(effects->stunEffect), 0);
}

TEST_F(CombatTest, DamageNumbersShowOnlyWhereThePlayerFights) {
    Parts player = Make<Player>("Hero");
    Parts rival = Make<FakePlayer>("Rival", {4, 0, 0});
    Parts monster = Make<Monster>("Goblin", {2, 0, 0});
    // Keeps the rival alive through the monster's hit.
    rival.health->baseHealth.baseValue = 100000;
    Frame();
    // Neither side of this hit is the player, so no number may appear although the hit itself is
    // allowed.
    monster.combat->DealDamageAt(rival.entity, 1, 0, 0);
    EXPECT_EQ(Out(effects->textDamage), 0);
    monster.combat->DealDamageAt(player.entity, 1, 0, 0);
    // This count must hold before the loop, which would pass without checking anything if no
    // number were out.
    ASSERT_EQ(Out(effects->textDamage), 1);
    for (const auto& go : rt->objects)
        if (go && pool->IsSpawned(go.get()))
            if (auto* number = go->GetComponent<TextDamage>()) {
                EXPECT_EQ(number->damageTxt->text(), "-22");  // 12 x 1 + 10
                EXPECT_NEAR(go->transform()->position().y, player.entity->top().y, 0.01f);
                EXPECT_NEAR(go->transform()->position().x, 0, 0.01f);
            }
    // Now the player is the one who hits, which counts as well. The first number is still showing,
    // so the total is 2.
    player.combat->DealDamageAt(monster.entity, 1, 0, 0);
    EXPECT_EQ(Out(effects->textDamage), 2);
}

}  // namespace
