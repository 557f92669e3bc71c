// Monsters: island scaling, aggro, the aggression zone, the leash and
// hunger, the approach and cast, wandering, death, hiding and respawn.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/storage/StorageServices.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/entities/monsters/MonsterFixture.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/services/FirebaseManager.h"
#include "game/services/LanguageManager.h"
#include "game/ui/popups/UISettingPopup.h"
#include "support/DataFolderFixture.h"

namespace {

using Orvik::GameSettings;

// Drives monsters frame by frame through their whole life and checks state, target, position and
// health along the way. The definition is read on the first frame after creation, so tests change
// it before that frame and act on the monster after it. A target comes from a hit, from the
// aggression zone or from a direct call; the monster then walks into reach and casts, or gives up
// at the leash and goes home to recover. Most tests set the wander probability to 0 so that
// movement has no other cause. Waits are bounded by simulated seconds, so a state that is not
// reached fails the test instead of hanging it.
TEST_F(MonsterTest, IslandScalesLevelAndHealthByItsMultipliersOnlyForIslandsOneToSix) {
    GameSettings* s = GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    // The factors leave fractions on purpose, to tell cutting off from rounding: level 7 x 3.1 =
    // 21.7 must give 21, and health 333 x 1.5 = 499.5 must give 499. Despite their name, the
    // damage multipliers scale the level here.
    s->multiplier_monster_damage_island_1 = 1.5f;
    s->multiplier_monster_damage_island_2 = 2.25f;
    s->multiplier_monster_damage_island_3 = 0.5f;
    s->multiplier_monster_damage_island_4 = 3.1f;
    s->multiplier_monster_damage_island_5 = 1.9f;
    s->multiplier_monster_damage_island_6 = 2;
    s->multiplier_monster_heal_island_1 = 1.5f;
    s->multiplier_monster_heal_island_2 = 2.5f;
    s->multiplier_monster_heal_island_3 = 0.75f;
    s->multiplier_monster_heal_island_4 = 1.1f;
    s->multiplier_monster_heal_island_5 = 4;
    s->multiplier_monster_heal_island_6 = 10;
    // Level and health are the expected results after scaling. Islands 0 and 7 lie just outside
    // the scaled range and keep the definition's 7 and 333.
    struct Case {
        int island, level, health;
    };
    // The definition: level 7, health 333; whole parts of the products.
    const Case cases[] = {{0, 7, 333},  {1, 10, 499},  {2, 15, 832},  {3, 3, 249},
                          {4, 21, 366}, {5, 13, 1332}, {6, 14, 3330}, {7, 7, 333}};
    std::vector<MonsterParts> made;
    for (const Case& c : cases)
        made.push_back(MakeMonster("Island " + std::to_string(c.island), {c.island * 3.0f, 0, 0},
                                   Stat(c.island, 7, 333)));
    Frame();
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("island " + std::to_string(cases[i].island));
        const MonsterParts& m = made[i];
        EXPECT_TRUE(m.monster->setupDone);
        EXPECT_EQ(m.p.level->current, cases[i].level);
        // The three attack levels follow the scaled level plus one, not the definition's: on
        // island 2 the level is 15 and each of them is 16, where the unscaled 7 would give 8.
        EXPECT_EQ(m.p.level->baseMeleeLevel, cases[i].level + 1);
        EXPECT_EQ(m.p.level->baseSwordLevel, cases[i].level + 1);
        EXPECT_EQ(m.p.level->baseFruitLevel, cases[i].level + 1);
        EXPECT_EQ(m.p.level->baseDefenseLevel, 1);  // kept
        EXPECT_EQ(m.p.health->baseHealth.baseValue, cases[i].health);
        EXPECT_EQ(m.p.health->current(), cases[i].health);
        EXPECT_EQ(m.p.health->max(), cases[i].health);
    }
}

TEST_F(MonsterTest, SetUpCopiesTheDefinitionAndRemembersItsStart) {
    MonsterStat* stat = Stat();
    stat->isAggressive = true;
    stat->aggressiveRange = 6;
    MonsterParts m = MakeMonster("Bandit", {3, 0, 4}, stat);
    // Creating the monster copies nothing yet; the setup waits for the next frame, which is why
    // the definition could still be changed above.
    EXPECT_FALSE(m.monster->setupDone);
    Frame();
    Monster& mon = *m.monster;
    EXPECT_EQ(mon.deathTime, 2);
    EXPECT_EQ(mon.respawnTime, 3);
    EXPECT_EQ(mon.moveDistance, 5);
    EXPECT_EQ(mon.followDistance, 20);
    EXPECT_TRUE(mon.isAggressive);
    EXPECT_EQ(mon.aggressiveRange, 6);
    EXPECT_EQ(mon.minRewardExperience, 11);
    EXPECT_EQ(mon.maxRewardExperience, 13);
    EXPECT_EQ(mon.minRewardGold, 5);
    EXPECT_EQ(mon.maxRewardGold, 7);
    // Compared along the ground only, so a height offset from standing on the navigation floor
    // does not matter.
    EXPECT_NEAR(Flat(mon.startPosition, {3, 0, 4}), 0, 1e-4);
    // An aggressive definition gives the monster a trigger zone whose radius is the aggressive
    // range, 6 here.
    ASSERT_NE(mon.aggressiveZone.Get(), nullptr);
    EXPECT_TRUE(mon.aggressiveZone->isTrigger());
    EXPECT_EQ(mon.aggressiveZone->radius(), 6);
}

// A hit of the attacker on the monster, with the monster's current target
// standing 10 away and the attacker at the given distance.
TEST_F(MonsterTest, AggroTakesThePlayerOverARivalAndACloserSecondAttackerOnly) {
    // One row is one hit: who holds the target now, who strikes, from how far, and whether the
    // target changes hands.
    struct Case {
        const char* name;
        bool targetIsPlayer;  // else a rival fighter
        bool attackerIsPlayer;
        float attackerDistance;
        bool switches;
    };
    // A player beats a rival even from farther away, 15 against 10, and a rival does not displace
    // a player even from 2. Between two rivals the newcomer must be nearer than 0.8 of the current
    // distance: with the target at 10 the limit is 8, so 7.9 switches and 8.1 does not.
    const Case cases[] = {
        {"player hit takes over from a rival", false, true, 15, true},
        {"rival hit does not take over from the player", true, false, 2, false},
        {"second rival at 0.79 takes over", false, false, 7.9f, true},
        {"second rival at 0.81 does not", false, false, 8.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterParts m = MakeMonster("Monster", {0, 0, 0}, Stat());
        m.monster->moveProbability = 0;
        Walker current = c.targetIsPlayer ? MakeFighter<Player>("Target", {10, 0, 0})
                                          : MakeFighter<FakePlayer>("Target", {10, 0, 0});
        Walker attacker = c.attackerIsPlayer
                              ? MakeFighter<Player>("Attacker", {0, 0, c.attackerDistance})
                              : MakeFighter<FakePlayer>("Attacker", {0, 0, c.attackerDistance});
        Frame();
        m.monster->SetTarget(current.p.entity);
        ASSERT_EQ(m.monster->target.Get(), current.p.entity);
        // The hit carries zeros for its amounts; being struck is enough to raise aggro.
        attacker.p.combat->DealDamageAt(m.monster, 0, 0, 0);
        EXPECT_EQ(m.monster->target.Get(), c.switches ? attacker.p.entity : current.p.entity);
        // Each case builds its own three fighters at overlapping places, so they are destroyed at
        // once and do not stand in the next case's way.
        for (Entity* e : {m.p.entity, current.p.entity, attacker.p.entity})
            eng::DestroyImmediate(e->gameObject());
        // This pointer is static and outlasts the case, so it is cleared before another player is
        // made.
        Player::localPlayer = nullptr;
    }
}

TEST_F(MonsterTest, FirstAttackerBecomesTheTargetAndAnotherMonsterNever) {
    MonsterParts m = MakeMonster("Monster", {0, 0, 0}, Stat());
    MonsterParts other = MakeMonster("Other", {3, 0, 0}, Stat());
    Walker rival = MakeFighter<FakePlayer>("Rival", {0, 0, 5});
    Frame();
    // Aggro from a fellow monster is ignored even though there is no target yet. The rival's hit
    // that follows shows that the target was still free to be taken.
    m.monster->OnAggro(other.monster);
    EXPECT_EQ(m.monster->target.Get(), nullptr);
    rival.p.combat->DealDamageAt(m.monster, 0, 0, 0);
    EXPECT_EQ(m.monster->target.Get(), rival.p.entity);
}

TEST_F(MonsterTest, AggressiveMonsterPicksUpAPlayerEnteringItsZoneEvenWhileHungry) {
    MonsterStat* angry = Stat();
    angry->isAggressive = true;
    angry->aggressiveRange = 5;
    // The zone reaches 5 from the origin. The player starts outside it at 9 and the rival inside
    // it at 3, so only the tag check can keep the rival from being targeted.
    MonsterParts watcher = MakeMonster("Watcher", {0, 0, 0}, angry);
    MonsterParts calm = MakeMonster("Calm", {0, 0, 12}, Stat());
    Walker player = MakeFighter<Player>("Player", {9, 0, 0});
    Walker rival = MakeFighter<FakePlayer>("Rival", {3, 0, 0});
    for (Monster* mon : {watcher.monster, calm.monster}) mon->moveProbability = 0;
    Frames(10);
    // A rival fighter in the zone is not the player.
    EXPECT_EQ(watcher.monster->target.Get(), nullptr);
    // The rival is removed so that the only fighter entering the zone from here on is the player.
    eng::DestroyImmediate(rival.p.entity->gameObject());
    // The hungry flag is set by hand. The zone takes the player in spite of it, unlike the hit and
    // the direct call in the leash test, which are refused.
    watcher.monster->ignoreTarget = true;
    player.movement->Warp({4, 0, 0});
    Frames(10);
    EXPECT_EQ(watcher.monster->target.Get(), player.p.entity);
    // The calm one never looks.
    player.movement->Warp({2, 0, 12});
    Frames(10);
    EXPECT_EQ(calm.monster->target.Get(), nullptr);
}

// It walks toward 0.75 x the range from the player's body and casts as soon
// as the body is within the range.
TEST_F(MonsterTest, ApproachesUntilTheTargetsBodyIsInReachAndCasts) {
    MonsterParts m = MakeMonster("Monster", {0, 0, 0}, Stat(), 3);
    m.monster->moveProbability = 0;
    Walker player = MakeFighter<Player>("Player", {12, 0, 0});
    Frame();
    player.p.combat->DealDamageAt(m.monster, 0, 0, 0);
    ASSERT_EQ(m.monster->target.Get(), player.p.entity);
    // The target is 12 away and the reach is 3, so the monster must be seen walking before any
    // cast starts.
    EXPECT_TRUE(RunUntil([&] { return m.monster->state == MonsterState::MOVING; }, 1));
    ASSERT_TRUE(RunUntil([&] { return !m.attack->calls.starts.empty(); }, 8));
    const glm::vec3 here = m.monster->position();
    // Reach counts to the nearest point of the player's collider, not to its centre, so the cast
    // may start with the centres up to about 3.5 apart.
    EXPECT_LT(glm::distance(here, player.p.entity->col->ClosestPoint(here)), 3.0f);
    const float apart = Flat(here, player.p.entity->position());
    // Not past the approach point, 0.75 x 3 from the player's body, whose radius is 0.5.
    EXPECT_GT(apart, 2.0f);
    Frames(5);
    EXPECT_EQ(m.monster->state, MonsterState::CASTING);
    // The stored distance is whole and runs from body to body: with the centres 3.4 apart it is
    // 3.4 - 0.5 = 2.9, cut to 2. It is compared with the distance taken when the cast began, since
    // the monster stands still while casting.
    EXPECT_EQ(m.p.entity->targetDistance, static_cast<int>(apart - 0.5f));
}

// Reach is judged along the ground, as the cast check judges it: a target up
// a slope within the skill's range is struck from where the monster stands.
TEST_F(MonsterTest, ATargetUpASlopeWithinReachAlongTheGroundIsStruckWithoutAWalk) {
    MonsterParts m = MakeMonster("Monster", {0, 0, 0}, Stat(), 2);
    m.monster->moveProbability = 0;
    // 1.5 along the ground to its body, 2.9 straight through the air.
    Parts player = Make<Player>("Player", {2, 2.5f, 0});
    Frame();
    const glm::vec3 home = m.monster->position();
    // Confirms the setup: measured through the air the body is beyond the reach of 2, so only a
    // ground measurement lets the strike happen. This player has no navigation agent, which would
    // tie it to the floor.
    ASSERT_GT(glm::distance(home, player.entity->col->ClosestPoint(home)), 2.0f);
    player.combat->DealDamageAt(m.monster, 0, 0, 0);
    ASSERT_EQ(m.monster->target.Get(), player.entity);
    bool walked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Remembers a walk seen on any frame before the cast; looking at the state only at the
            // end would miss a short one.
            walked = walked || m.monster->state == MonsterState::MOVING;
            return !m.attack->calls.starts.empty();
        },
        2));
    EXPECT_FALSE(walked);
    EXPECT_LT(Flat(m.monster->position(), home), 0.05f);
}

TEST_F(MonsterTest, LeashMeasuredToTheTargetsBodySendsItHomeHungryUntilAboveNinetyPercent) {
    MonsterParts m = MakeMonster("Monster", {0, 0, 0}, Stat(1, 4, 1000), 3, 0.5f);
    m.monster->moveProbability = 0;
    Walker player = MakeFighter<Player>("Player", {8, 0, 0});
    Frame();
    player.p.combat->DealDamageAt(m.monster, 0, 0, 0);
    // The monster has to be in the middle of a fight before the leash is tried, so the test waits
    // for its first cast.
    ASSERT_TRUE(RunUntil([&] { return !m.attack->calls.starts.empty(); }, 5));
    // The player's body reaches to 0.5 short of its position: 19.8 from home is inside the leash.
    player.movement->Warp({20.3f, 0, 0});
    Frames(120);
    EXPECT_EQ(m.monster->target.Get(), player.p.entity);
    EXPECT_FALSE(m.monster->ignoreTarget);
    // Well below ninety percent before the leash breaks; with full health the hunger would have
    // nothing to wait for.
    m.p.health->SetCurrent(400);
    // The body now begins at 20.7 - 0.5 = 20.2 from home, past the follow distance of 20, so the
    // target is dropped and the monster turns hungry.
    player.movement->Warp({20.7f, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return m.monster->ignoreTarget; }, 2));
    EXPECT_EQ(m.monster->target.Get(), nullptr);
    // While hungry it takes no target.
    m.monster->SetTarget(player.p.entity);
    player.p.combat->DealDamageAt(m.monster, 0, 0, 0);
    EXPECT_EQ(m.monster->target.Get(), nullptr);
    player.movement->Warp({30, 0, 30});
    ASSERT_TRUE(RunUntil([&] { return Flat(m.monster->position(), {0, 0, 0}) < 0.3f; }, 10));
    // At home the definition's hungry rate replaces the base rate, which the fixture had set to 0.
    // At a tenth of the maximum a second, the climb from 400 to above 900 takes about five
    // seconds, within the limit of 10 below.
    EXPECT_NEAR(m.p.health->baseRecoveryRate, 0.1f, 1e-6);
    ASSERT_TRUE(RunUntil([&] { return !m.monster->ignoreTarget; }, 10));
    EXPECT_GT(m.p.health->current(), 900);
    // The base rate goes back to 0 when the hunger ends; left at 0.1 the monster would keep
    // healing quickly in its next fight.
    EXPECT_EQ(m.p.health->baseRecoveryRate, 0);
    // Fed, it regenerates only the bars' least step of 1 a second.
    const int fed = m.p.health->current();
    Frames(64 * 3);
    EXPECT_LE(m.p.health->current(), fed + 3);
}

TEST_F(MonsterTest, WandersWithinItsRadiusOfHome) {
    MonsterParts m = MakeMonster("Monster", {5, 0, 5}, Stat());
    m.monster->moveProbability = 6;
    Frame();
    float farthest = 0;
    int walks = 0;
    MonsterState last = m.monster->state;
    // About thirty seconds at 64 frames each, long enough for several walks at this probability.
    for (int i = 0; i < 64 * 30; ++i) {
        Frame();
        farthest = std::max(farthest, Flat(m.monster->position(), {5, 0, 5}));
        // Counts only the change into moving, so a walk lasting many frames counts once.
        if (m.monster->state == MonsterState::MOVING && last != MonsterState::MOVING) ++walks;
        last = m.monster->state;
    }
    EXPECT_GE(walks, 3);
    EXPECT_GT(farthest, 1.0f);
    // The wander radius is 5 around the start, not around the last stop; the extra 0.3 allows for
    // the agent's inexact stopping.
    EXPECT_LE(farthest, 5.3f);
}

// Each monster is brought into a state, killed, and timed through its death.
// The stun and the freeze outlast the death: the monster comes back free of them.
TEST_F(MonsterTest, DiesInAnyStateHidesAfterDeathTimeAndRespawnsHomeWithFullBars) {
    Walker player = MakeFighter<Player>("Player", {20, 0, 20});
    std::vector<MonsterParts> mons;
    const char* names[] = {"idle", "moving", "casting", "stunned", "frozen"};
    // The monsters stand 8 apart, from x = -12 to 20, so they do not crowd each other. The cast
    // time of 100 keeps the casting one in its cast until it is killed.
    for (int i = 0; i < 5; ++i) mons.push_back(MakeMonster(names[i], {i * 8.0f - 12, 0, 0}, Stat(), 3, 100));
    for (MonsterParts& m : mons) m.monster->moveProbability = 0;
    Frame();
    // So large a probability sends this monster off almost at once, while the others keep 0 and
    // stay put.
    mons[1].monster->moveProbability = 1e6f;
    // One unit away is well within the reach of 3, so the third monster casts without walking
    // first.
    player.movement->Warp({mons[2].monster->position().x + 1, 0, 0});
    mons[2].monster->SetTarget(player.p.entity);
    mons[3].monster->Stun(100);
    // A freeze has no state of its own here: it shows as STUNNED, just like the stun.
    mons[4].monster->Freeze(100, 1);
    const MonsterState wanted[] = {MonsterState::IDLE, MonsterState::MOVING, MonsterState::CASTING,
                                   MonsterState::STUNNED, MonsterState::STUNNED};
    Frames(20);
    // Asserted before the kill, since otherwise the test could pass without covering death from
    // all five states.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(mons[static_cast<size_t>(i)].monster->state, wanted[i]) << names[i];
    EXPECT_FALSE(mons[3].agent->IsEnabled());
    // Back to 0 so that the monster stays idle after its respawn, as the last checks expect.
    mons[1].monster->moveProbability = 0;
    // Moved off while its agent is off: only the respawn warp brings it home.
    mons[3].monster->transform()->SetPosition({mons[3].monster->startPosition.x, 0, 6});
    for (MonsterParts& m : mons) {
        // Mana is lowered too, so that the full bar after the respawn can only come from the
        // respawn.
        m.p.mana->SetCurrent(10);
        m.p.health->SetCurrent(0);
    }
    // Holds the time each monster was first seen dead; -1 means not yet. Health is zero at once,
    // but the state follows on a later state step, and the timers are measured from there.
    std::vector<double> diedAt(mons.size(), -1);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (size_t i = 0; i < mons.size(); ++i)
                if (diedAt[i] < 0 && mons[i].monster->state == MonsterState::DEAD)
                    diedAt[i] = eng::Time::time();
            return std::all_of(diedAt.begin(), diedAt.end(), [](double t) { return t >= 0; });
        },
        1));
    const double noticed = diedAt[0];
    // All five must notice their death on the same frame, whatever they were doing, so one time
    // serves for all the checks below.
    for (double t : diedAt) EXPECT_EQ(t, noticed);
    // Just past the death time of 2: the model is hidden and the respawn is pending, but the state
    // is still DEAD.
    ASSERT_TRUE(RunUntil([&] { return eng::Time::time() > noticed + 2.1; }, 3));
    for (MonsterParts& m : mons) {
        SCOPED_TRACE(m.p.entity->gameObject()->name());
        EXPECT_TRUE(m.monster->respawn);
        EXPECT_FALSE(m.p.entity->modelContainer->activeSelf());
        EXPECT_EQ(m.monster->state, MonsterState::DEAD);
    }
    // The respawn is due at 2 + 3 = 5 after death; at 4.95 nobody may be back yet.
    ASSERT_TRUE(RunUntil([&] { return eng::Time::time() > noticed + 4.95; }, 3));
    for (MonsterParts& m : mons) EXPECT_EQ(m.monster->state, MonsterState::DEAD);
    // Back on the first state step after death time + respawn time.
    Frames(4);
    // Guards the test's own timing: at most five frames past the due time, so the few frames that
    // follow still check a prompt return.
    ASSERT_TRUE(eng::Time::time() <= noticed + 5 + 5 * kFrame);
    Frames(6);
    for (MonsterParts& m : mons) {
        SCOPED_TRACE(m.p.entity->gameObject()->name());
        EXPECT_EQ(m.monster->state, MonsterState::IDLE);
        EXPECT_FALSE(m.monster->respawn);
        EXPECT_TRUE(m.p.health->IsFull());
        EXPECT_TRUE(m.p.mana->IsFull());
        EXPECT_TRUE(m.p.entity->modelContainer->activeSelf());
        // For the stunned monster this proves the warp: it was put at z = 6 with its agent off and
        // could not have walked back.
        EXPECT_LT(Flat(m.monster->position(), m.monster->startPosition), 0.05f);
        EXPECT_TRUE(m.agent->IsEnabled());
    }
    // The stun and freeze were given 100 seconds and would still be running. Ten more frames let
    // them take hold again if the respawn had not ended them.
    Frames(10);
    for (MonsterParts& m : mons) {
        SCOPED_TRACE(m.p.entity->gameObject()->name());
        EXPECT_EQ(m.monster->state, MonsterState::IDLE);
        EXPECT_FALSE(m.monster->isStuned);
        EXPECT_FALSE(m.monster->isFreezed);
        EXPECT_TRUE(m.agent->IsEnabled());
    }
}

TEST_F(MonsterTest, MonsterThatCannotRespawnStaysDeadAtHome) {
    MonsterParts m = MakeMonster("Monster", {0, 0, 0}, Stat());
    m.monster->canRespawn = false;
    m.monster->moveProbability = 0;
    Frame();
    m.p.health->SetCurrent(0);
    // Twelve seconds is well past the 5 after which a monster that can respawn would be back.
    Frames(64 * 12);
    EXPECT_EQ(m.p.health->current(), 0);
    EXPECT_EQ(m.monster->state, MonsterState::DEAD);
    EXPECT_FALSE(m.p.entity->modelContainer->activeSelf());
}

TEST_F(MonsterTest, StunnedMonsterKeepsItsAgentOffUntilStunAndFreezeHaveEnded) {
    MonsterParts m = MakeMonster("Monster", {0, 0, 0}, Stat());
    m.monster->moveProbability = 0;
    Frames(3);
    // The stun ends first and the freeze about a second later, so one of them runs out while the
    // other still holds.
    m.monster->Stun(1);
    m.monster->Freeze(2, 1);
    Frames(10);
    EXPECT_EQ(m.monster->state, MonsterState::STUNNED);
    EXPECT_FALSE(m.agent->IsEnabled());
    // At 1.5 the stun of 1 second is over but the freeze of 2 is not, so the agent must stay off.
    // By 2.3 both have ended, even counting the few frames before they began.
    RunUntil([] { return eng::Time::time() > 1.5; }, 2);
    EXPECT_EQ(m.monster->state, MonsterState::STUNNED);
    EXPECT_FALSE(m.agent->IsEnabled());
    RunUntil([] { return eng::Time::time() > 2.3; }, 2);
    EXPECT_EQ(m.monster->state, MonsterState::IDLE);
    EXPECT_TRUE(m.agent->IsEnabled());
}

TEST_F(MonsterTest, WeaponWithoutSkillsIsLoggedAndTheMonsterNeverAttacks) {
    MonsterParts m = MakeMonster("Unarmed", {0, 0, 0}, Stat());
    m.monster->moveProbability = 0;
    // Removed before the first frame, so the setup finds a weapon without any skill. The fixture's
    // pointer is cleared because its object is gone.
    eng::DestroyImmediate(m.attack);
    m.attack = nullptr;
    Walker player = MakeFighter<Player>("Player", {1, 0, 0});
    Frame();
    // The target stands 1 away, inside the usual reach of 2, so only the absent skill keeps the
    // monster idle.
    m.monster->SetTarget(player.p.entity);
    Frames(10);
    EXPECT_EQ(m.monster->state, MonsterState::IDLE);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Unarmed has no skills to attack with."));
}

TEST_F(MonsterTest, NameLabelAtFullHealthAndTheBarOtherwise) {
    MonsterParts m = MakeMonster("Bandit", {0, 0, 0}, Stat(1, 4));
    eng::GameObject* plate = m.p.entity->uiComponent.Get();
    auto* name = Child(plate, "Name")->AddComponent<eng::Label>();
    auto* bar = Child(plate, "Bar")->AddComponent<eng::Slider>();
    m.monster->nameTxt = name;
    m.p.health->slider = bar;
    // The test connects the health event to the monster itself; the label and the bar swap places
    // when this handler runs.
    m.p.health->onChange.AddListener([&] { m.monster->OnChangeHealth(); });
    Frame();
    EXPECT_EQ(name->text(), LanguageManager::Translate(LanguageantIndex::bandit) + " [Lv.4]");
    EXPECT_TRUE(name->gameObject()->activeSelf());
    // Half of the 200 health: the name gives way to the bar, and the swap is visible without
    // another frame.
    m.p.health->SetCurrent(100);
    EXPECT_FALSE(name->gameObject()->activeSelf());
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    m.p.health->RecoverFull();
    EXPECT_TRUE(name->gameObject()->activeSelf());
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(MonsterTest, NameLabelFollowsTheLanguageAndItsFont) {
    UseFreshDataFolder(TempDir() / "data");
    Orvik::Firebase::FirebaseManager::Instance()->isInitialized = true;
    auto* popup = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
    auto* dropdown = eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
    popup->languageDropdown = dropdown;
    auto* language = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    language->uiSetting = popup;
    // Lets the language manager start, with its popup and dropdown already wired, before a monster
    // asks it for a text.
    Frame();
    MonsterParts m = MakeMonster("Bandit", {0, 0, 0}, Stat(1, 4));
    auto* name = Child(m.p.entity->uiComponent.Get(), "Name")->AddComponent<eng::Label>();
    m.monster->nameTxt = name;
    Frame();
    const std::string first = name->text();
    EXPECT_EQ(first, LanguageManager::Translate(LanguageantIndex::bandit) + " [Lv.4]");
    const std::vector<std::string>& codes = LanguageManager::LanguageCodes();
    // The dropdown works by position in the list of codes, so the index is looked up instead of
    // being written in as a number.
    const auto jp = std::find(codes.begin(), codes.end(), "jp");
    ASSERT_NE(jp, codes.end());
    dropdown->SetValue(static_cast<int>(jp - codes.begin()));
    EXPECT_EQ(language->currentLanguage, "jp");
    // The label was filled once during setup; it must change as part of the selection itself,
    // since no frame runs in between.
    EXPECT_NE(name->text(), first);
    EXPECT_EQ(name->text(), LanguageManager::Translate(LanguageantIndex::bandit) + " [Lv.4]");
    EXPECT_EQ(name->font.Get(), language->GetTranslateFont().Get());
    // The order matters: the runtime and its objects go first, while the save and preference
    // stores are still set, and only then are the stores detached.
    rt.reset();
    eng::StorageServices::SetSaves(nullptr);
    eng::StorageServices::SetPrefs(nullptr);
}

}  // namespace
