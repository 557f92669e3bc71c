// An island's layout as the game manager, the player and the rival fighters
// need it: the island's number and the point where the player appears and
// returns to. Monster areas, the travel gate and
// the island's characters join it with the islands.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

class Map : public eng::Behaviour {
    ENG_TYPE(Map, eng::Behaviour)

    // 1 to 6.
    int32_t index = 1;
    eng::Ref<eng::Transform> respawnTransfrom;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("index", index);
        v("respawnTransfrom", respawnTransfrom);
    }
};
