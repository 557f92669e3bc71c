// How the rival fighters of an island look and are named; held by the island.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "game/data/ItemData.h"
#include "game/data/SkinData.h"

// Holds the pools of gear, skins and names for an island's fighters, together with their number
// and level range, as one asset whose fields are handed to a visitor by name.
class FakePlayerData : public eng::Asset {
    ENG_TYPE(FakePlayerData, eng::Asset)

    std::vector<eng::Ref<ItemData>> hats;
    std::vector<eng::Ref<ItemData>> coats;
    std::vector<eng::Ref<ItemData>> weapon;
    std::vector<eng::Ref<SkinData>> skins;
    std::vector<std::string> playerNames;
    int32_t numOfPlayer = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;

    template <class V>
    void Visit(V& v) {
        // The base class's fields go first; without this call the visitor would get only the eight
        // declared here.
        eng::Asset::Visit(v);
        v("hats", hats);
        v("coats", coats);
        v("weapon", weapon);
        v("skins", skins);
        v("playerNames", playerNames);
        v("numOfPlayer", numOfPlayer);
        v("minLevel", minLevel);
        v("maxLevel", maxLevel);
    }
};
