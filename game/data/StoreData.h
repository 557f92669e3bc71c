// The store's authored content: the two chests and the gem and gold packs.
// Read by the store panel.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "game/data/ChessData.h"
#include "game/data/GemPackData.h"
#include "game/data/GoldPackData.h"

class StoreData : public eng::Asset {
    ENG_TYPE(StoreData, eng::Asset)

    ChessData woodenChess;
    ChessData goldenChess;
    std::vector<GemPackData> gemPacks;
    std::vector<GoldPackData> goldPacks;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("woodenChess", woodenChess);
        v("goldenChess", goldenChess);
        v("gemPacks", gemPacks);
        v("goldPacks", goldPacks);
    }
};
