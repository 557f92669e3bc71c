// The island map's choices for the rival fighters: how many, where they
// start, which area they hunt next, and which monster of an area is free.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/entities/Health.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/GameSettings.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// Each test gets its own map with no areas and fills it through AddArea and AddMonster. The areas
// keep the order of the AddArea calls, boss areas included, and the start and next choices depend
// on that order.
class MapTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {}})");
        // A fixed seed makes the random area and monster picks repeat from run to run.
        eng::Random::InitState(5);
        map = eng::GameObject::Create("Island")->AddComponent<Map>();
    }

    MonsterArea* AddArea(const std::string& name, bool boss) {
        auto* area = eng::GameObject::Create(name)->AddComponent<MonsterArea>();
        area->isBossArea = boss;
        map->monterAreas.push_back({name, area});
        return area;
    }

    Monster* AddMonster(MonsterArea* area, const std::string& name) {
        auto* go = eng::GameObject::Create(name);
        auto* monster = go->AddComponent<Monster>();
        auto* health = go->AddComponent<Health>();
        health->baseHealth.baseValue = 100;
        monster->health = health;
        // The monster starts alive at 100; a test makes it dead by setting the current health to
        // 0.
        health->SetCurrent(100);
        area->monsters.emplace_back(monster);
        return monster;
    }

    Map* map = nullptr;
};

TEST_F(MapTest, FighterCountComesFromTheSettingsHeldToTwentyAndIsOneOffTheSixIslands) {
    Orvik::GameSettings* s = Orvik::GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    struct Case {
        int index, fromSettings, expected;
    };
    // The setting is held to 0..20: 21 and 5000 give 20, and -4 gives 0. Indices 0, 7 and -1 lie
    // off the islands 1 to 6 and give 1, although the settings say 9.
    const Case cases[] = {{1, 3, 3},  {2, 20, 20}, {3, 21, 20}, {4, 5000, 20}, {5, 0, 0},
                          {6, -4, 0}, {0, 9, 1},   {7, 9, 1},   {-1, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // All six settings get the same value, so a case checks the limits and not which setting
        // an index reads.
        s->number_fake_player_map1 = s->number_fake_player_map2 = s->number_fake_player_map3 = c.fromSettings;
        s->number_fake_player_map4 = s->number_fake_player_map5 = s->number_fake_player_map6 = c.fromSettings;
        map->index = c.index;
        EXPECT_EQ(map->GetNumOfFakePlayer(), c.expected);
    }
}

TEST_F(MapTest, FightersStartAtTheFirstAndSecondNormalAreasInTurn) {
    // The boss area goes in first so that normal indices have to skip it: A is second in the list
    // but normal area 0.
    MonsterArea* boss = AddArea("Boss", true);
    MonsterArea* a = AddArea("A", false);
    MonsterArea* b = AddArea("B", false);
    MonsterArea* c = AddArea("C", false);
    (void)boss;
    (void)c;
    EXPECT_EQ(map->GetFakePlayerStartArea(0), a);
    EXPECT_EQ(map->GetFakePlayerStartArea(1), b);
    // Fighter 2 goes back to A rather than on to C, because only the first two normal areas serve
    // as starts.
    EXPECT_EQ(map->GetFakePlayerStartArea(2), a);
    EXPECT_EQ(map->GetNormalMonsterAreas(0), a);
    EXPECT_EQ(map->GetNormalMonsterAreas(2), c);
    EXPECT_EQ(map->GetNormalMonsterAreas(3), nullptr);
    EXPECT_EQ(map->GetBossArea(), boss);
    EXPECT_EQ(map->GetMonsterArea("B"), b);
}

TEST_F(MapTest, WithOneNormalAreaEveryFighterStartsThereAndWithNoneNowhere) {
    EXPECT_EQ(map->GetFakePlayerStartArea(0), nullptr);
    EXPECT_EQ(map->GetNextMonsterArea(nullptr), nullptr);
    AddArea("Boss", true);
    MonsterArea* a = AddArea("A", false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(map->GetFakePlayerStartArea(i), a);
    // No other normal area: the random pick can only give the same one.
    EXPECT_EQ(map->GetNextMonsterArea(a), a);
}

TEST_F(MapTest, NextAreaIsTheFirstNormalAreaThatDiffersSoFightersAlternateBetweenTheFirstTwo) {
    MonsterArea* a = AddArea("A", false);
    AddArea("Boss", true);
    MonsterArea* b = AddArea("B", false);
    MonsterArea* c = AddArea("C", false);
    // From A the search skips A itself and the boss area and stops at B. From B or C the first
    // area that differs is A, so C is never the next area here.
    EXPECT_EQ(map->GetNextMonsterArea(a), b);
    EXPECT_EQ(map->GetNextMonsterArea(b), a);
    EXPECT_EQ(map->GetNextMonsterArea(c), a);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(map->GetRandomNormalMonsterAreas()->isBossArea);
}

TEST_F(MapTest, AnAreaOffersOnlyLivingMonstersWithoutATarget) {
    MonsterArea* area = AddArea("A", false);
    EXPECT_EQ(area->GetNextMonster(), nullptr);
    Monster* dead = AddMonster(area, "Dead");
    Monster* busy = AddMonster(area, "Busy");
    Monster* other = AddMonster(area, "Other");
    dead->health->SetCurrent(0);
    // Busy and Other engage each other and Dead has no health, so none of the three can be offered
    // until a target is cleared.
    busy->target = other;
    other->target = busy;
    EXPECT_EQ(area->GetNextMonster(), nullptr);
    other->target = nullptr;
    // With one free monster left, repeated calls must all give it; one call alone could hit it by
    // chance.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(area->GetNextMonster(), other);
    // A destroyed monster reads empty and is skipped; the one it engaged is free again.
    eng::DestroyImmediate(other->gameObject());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(area->GetNextMonster(), busy);
}

}  // namespace
