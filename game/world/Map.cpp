/*
 * Answers questions about one island: how many rival fighters it gets and which monster area to
 * use. The area lookups walk the table in its order, and those for normal areas share one filtered
 * list, built anew at each call, that leaves out empty references and boss areas.
 */
#include "game/world/Map.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/GameSettings.h"
#include "game/gameplay/GameManager.h"

int32_t Map::GetNumOfFakePlayer() const {
    const Orvik::GameSettings* s = Orvik::GameSettings::Instance();
    int32_t count = 1;
    // Without settings the island still gets one rival, as it does for an index outside 1 to 6.
    if (s == nullptr) return count;
    switch (index) {
        case 1:
            count = s->number_fake_player_map1;
            break;
        case 2:
            count = s->number_fake_player_map2;
            break;
        case 3:
            count = s->number_fake_player_map3;
            break;
        case 4:
            count = s->number_fake_player_map4;
            break;
        case 5:
            count = s->number_fake_player_map5;
            break;
        case 6:
            count = s->number_fake_player_map6;
            break;
        default:
            return 1;
    }
    // The count may come from remote configuration: a wild value must not
    // fill the island with fighters.
    return std::clamp(count, 0, kMaxFakePlayers);
}

void Map::LoadFakePlayer() {
    GameManager* manager = GameManager::Instance.Get();
    if (manager == nullptr) {
        eng::Log::Warning("Map: no game manager; the island gets no rival fighters");
        return;
    }
    const int32_t count = GetNumOfFakePlayer();
    for (int32_t i = 0; i < count; ++i) manager->SetupFakePlayer(this, false, i);
}

MonsterArea* Map::GetFakePlayerStartArea(int32_t i) const {
    const std::vector<MonsterArea*> normal = GetNormalMonsterAreaList();
    if (normal.empty()) return nullptr;
    // With two or more areas, fighters 0, 1, 2, 3 get slots 0, 1, 0, 1, and a third area is not
    // used as a start. `i` must not be negative, as the remainder becomes an index.
    const size_t slot = normal.size() >= 2 ? static_cast<size_t>(i % 2) : 0;
    return normal[slot];
}

std::vector<MonsterArea*> Map::GetNormalMonsterAreaList() const {
    std::vector<MonsterArea*> normal;
    for (const MonsterAreaEntry& entry : monterAreas)
        if (MonsterArea* a = entry.area.Get(); a != nullptr && !a->isBossArea) normal.push_back(a);
    return normal;
}

MonsterArea* Map::GetNormalMonsterAreas(int32_t position) const {
    const std::vector<MonsterArea*> normal = GetNormalMonsterAreaList();
    // The position counts normal areas only: in a table of normal, boss, normal, position 1 is the
    // third row. The sign is tested before the cast, which would turn -1 into a huge number.
    if (position < 0 || static_cast<size_t>(position) >= normal.size()) return nullptr;
    return normal[static_cast<size_t>(position)];
}

MonsterArea* Map::GetRandomNormalMonsterAreas() const {
    const std::vector<MonsterArea*> normal = GetNormalMonsterAreaList();
    if (normal.empty()) return nullptr;
    return normal[static_cast<size_t>(eng::Random::Index(static_cast<int>(normal.size())))];
}

MonsterArea* Map::GetNextMonsterArea(const MonsterArea* current) const {
    // The search starts from the top each time, not from `current`: with A, B, C it gives B after
    // A, but A after B and after C. A null `current` gives A.
    for (MonsterArea* a : GetNormalMonsterAreaList())
        if (a != current) return a;
    // When `current` is the only normal area, this returns it again; without any normal area it
    // returns null.
    return GetRandomNormalMonsterAreas();
}

MonsterArea* Map::GetMonsterArea(const std::string& name) const {
    // The first row with the name decides, even if its reference is empty; boss areas are found
    // too.
    for (const MonsterAreaEntry& entry : monterAreas)
        if (entry.name == name) return entry.area.Get();
    return nullptr;
}

MonsterArea* Map::GetBossArea() const {
    for (const MonsterAreaEntry& entry : monterAreas)
        if (MonsterArea* a = entry.area.Get(); a != nullptr && a->isBossArea) return a;
    return nullptr;
}
