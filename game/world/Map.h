// One island's layout: its number, its anchor points (respawn point, travel
// gate, root object, shop keeper's and quest giver's places), its monster
// areas in the order the scene lists them, and the data the rival fighters are
// rolled from. The game manager, the player, the loading screen, island travel
// and the rival fighters find it in the loaded scenes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "game/data/FakePlayerData.h"
#include "game/world/MonsterArea.h"

// One row of the area table: the area's name and the area.
struct MonsterAreaEntry {
    std::string name;
    eng::Ref<MonsterArea> area;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("area", area);
    }
};

class Map : public eng::Behaviour {
    ENG_TYPE(Map, eng::Behaviour)
public:
    // Most rival fighters one island takes, whatever the settings say.
    static constexpr int32_t kMaxFakePlayers = 20;

    // 1 to 6.
    int32_t index = 1;
    eng::Ref<eng::Transform> respawnTransfrom;
    eng::Ref<eng::Transform> teleportGate;
    eng::Ref<eng::Transform> mapObject;
    eng::Ref<eng::Transform> ncpShop;
    eng::Ref<eng::Transform> ncpQuest;
    // By the raw name of the area's monster (the kill quests' key), in the
    // scene's order (the order decides where fighters start).
    std::vector<MonsterAreaEntry> monterAreas;
    eng::Ref<FakePlayerData> fakePlayerData;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("index", index);
        v("respawnTransfrom", respawnTransfrom);
        v("teleportGate", teleportGate);
        v("mapObject", mapObject);
        v("ncpShop", ncpShop);
        v("ncpQuest", ncpQuest);
        v("monterAreas", monterAreas);
        v("fakePlayerData", fakePlayerData);
    }

    // The settings' count for islands 1 to 6, held to 0 ... kMaxFakePlayers; 1 elsewhere.
    int32_t GetNumOfFakePlayer() const;
    // Asks the game manager for each rival fighter, at normal areas first,
    // second, first, ...
    void LoadFakePlayer();
    // Where rival fighter `i` starts: normal area i mod 2 (the first when the
    // island has only one); none without a normal area.
    MonsterArea* GetFakePlayerStartArea(int32_t i) const;

    // The normal area at that position in the table; none when out of range.
    MonsterArea* GetNormalMonsterAreas(int32_t position) const;
    // A normal area picked uniformly at random; none without one.
    MonsterArea* GetRandomNormalMonsterAreas() const;
    // The first normal area in the table that is not `current`; a random one
    // when there is none.
    MonsterArea* GetNextMonsterArea(const MonsterArea* current) const;
    // Every area in the table's order (the boss's included); the monster area by name.
    MonsterArea* GetMonsterArea(const std::string& name) const;
    std::vector<MonsterArea*> GetNormalMonsterAreaList() const;
    MonsterArea* GetBossArea() const;
};
