// The islands a boat can sail to, in island order (index 0 the first), with
// the level that unlocks each. Written by tools/leveltable from the level
// table's opening levels; checked when it loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Sprite.h"
#include "game/data/LanguageantIndex.h"

struct GateData {
    int32_t levelUnlock = 1;
    // The island scene's build index.
    int32_t sceneIndex = 0;
    // "Island1" to "Island6": the key of the map's entries.
    std::string sceneName;
    std::string mapName;
    eng::Ref<eng::Sprite> sceneBg;
    // The new-island popup's icon.
    eng::Ref<eng::Sprite> sceneIcon;
    LanguageantIndex mapNameTrans = LanguageantIndex::starter_island;

    template <class V>
    void Visit(V& v) {
        v("levelUnlock", levelUnlock);
        v("sceneIndex", sceneIndex);
        v("sceneName", sceneName);
        v("mapName", mapName);
        v("sceneBg", sceneBg);
        v("sceneIcon", sceneIcon);
        v("mapNameTrans", mapNameTrans);
    }
};

class TeleportData : public eng::Asset {
    ENG_TYPE(TeleportData, eng::Asset)
public:
    std::vector<GateData> gateData;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("gateData", gateData);
    }

    // What is wrong with the list against the scene build list (one line
    // each, empty when sound): at least four islands (the boat choice reads
    // the second and the fourth), the first open at `startLevel`, unlock
    // levels rising, every scene named once with its build index.
    static std::vector<std::string> Check(const std::vector<GateData>& gateData,
                                          const std::vector<std::string>& buildList, int32_t startLevel);
    // The first island unlocked at exactly `level`; none when no island is.
    const GateData* UnlockedAt(int32_t level) const;
};
