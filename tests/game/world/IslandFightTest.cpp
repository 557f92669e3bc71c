// Each island as shipped, headless: its boss picks up the player who walks
// into its lair, fights with its own weapon's normal attack, and once killed
// hides and comes back home with full health, all on a fast clock.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameApp.h"
#include "game/data/GameConstant.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/PoolManagerMy.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"
#include "support/PlayerSpawn.h"
#include "support/ShippedIsland.h"

namespace {

constexpr float kFast = 1.0f / 16;

class IslandFight : public ShippedIslandTest, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override {
        ShippedIslandTest::SetUp();
        LoadIsland("Island" + std::to_string(GetParam()));
        map = eng::FindObjectOfType<Map>();
    }

    // The hero the game spawns, sturdy enough to outlast the boss's blows.
    Player* MakePlayer(const glm::vec3& at) {
        Player* player = SpawnPlayerTemplate(at, 5000);
        EXPECT_NE(player, nullptr);
        return player;
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kFast) {
            if (done()) return true;
            Frames(1, kFast);
        }
        return done();
    }

    Map* map = nullptr;
};

TEST_P(IslandFight, TheBossFindsAndFightsThePlayerThenDiesHidesAndRespawnsAtHome) {
    ASSERT_NE(map, nullptr);
    MonsterArea* lair = map->GetBossArea();
    ASSERT_NE(lair, nullptr);
    ASSERT_FALSE(lair->monsters.empty());
    Monster* boss = lair->monsters.front().Get();
    Frames(2);
    ASSERT_TRUE(boss->setupDone);
    ASSERT_TRUE(boss->isAggressive);
    const Weapon* weapon = boss->equipment ? boss->equipment->weaponInUse() : nullptr;
    ASSERT_NE(weapon, nullptr) << "the boss wears the weapon of its inventory";
    ASSERT_FALSE(weapon->skills.empty());
    const glm::vec3 home = boss->startPosition;

    // Walks into the lair, inside the zone but out of the boss's reach.
    const glm::vec3 toward = glm::normalize(map->respawnTransfrom->position() - home);
    Player* player = MakePlayer(home + toward * (boss->aggressiveRange - 1.5f));
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(RunUntil([&] { return boss->target.Get() == player; }, 2));
    const int full = player->health->current();
    ASSERT_TRUE(RunUntil([&] { return player->health->current() < full; }, 15)) << "the boss never hit";
    EXPECT_GT(boss->equipment->castTimeEnd, 0);

    // The player lands the last blow.
    int kills = 0;
    player->combat->onKilledEnemy.AddListener([&](Entity* victim) { kills += victim == boss ? 1 : 0; });
    boss->health->SetCurrent(1);
    player->combat->DealDamageAt(boss, 1, 0, 0);
    EXPECT_EQ(kills, 1);
    ASSERT_TRUE(RunUntil([&] { return boss->state == MonsterState::DEAD; }, 1));
    const double died = eng::Time::time();
    eng::DestroyImmediate(player->gameObject());

    ASSERT_TRUE(RunUntil([&] { return boss->respawn; }, boss->deathTime + 1));
    EXPECT_GE(eng::Time::time(), died + boss->deathTime - kFast);
    EXPECT_FALSE(boss->modelContainer->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return boss->state == MonsterState::IDLE; }, boss->respawnTime + 1));
    EXPECT_GE(eng::Time::time(), died + boss->deathTime + boss->respawnTime - kFast);
    EXPECT_TRUE(boss->health->IsFull());
    EXPECT_TRUE(boss->modelContainer->activeSelf());
    EXPECT_LT(glm::distance(glm::vec2(boss->position().x, boss->position().z), glm::vec2(home.x, home.z)),
              0.3f);
}

INSTANTIATE_TEST_SUITE_P(Islands, IslandFight, ::testing::Range(1, 7));

}  // namespace
