// An island's layout as the game manager and the player need it: the point
// where the player appears and returns to. Monster areas, the travel gate and
// the island's characters join it with the islands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

class Map : public eng::Behaviour {
    ENG_TYPE(Map, eng::Behaviour)

    eng::Ref<eng::Transform> respawnTransfrom;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("respawnTransfrom", respawnTransfrom);
    }
};
