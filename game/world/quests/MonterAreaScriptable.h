// The monster areas of every island by name, as a settings asset. The
// player's quest state carries a reference to one; no operation reads it.
#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "game/framework/SerializableDictionary.h"
#include "game/world/quests/MonterArea.h"

class MonterAreaScriptable : public eng::Asset {
    ENG_TYPE(MonterAreaScriptable, eng::Asset)
public:
    Orvik::Utilities::SerializableDictionary<std::string, MonterArea> monterAreaData;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("monterAreaData", monterAreaData);
    }
};
