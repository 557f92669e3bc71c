// An island scene's pointer to its travel gate. No operation reads it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class MapManager : public eng::Behaviour {
    ENG_TYPE(MapManager, eng::Behaviour)
public:
    // The island's travel gate component.
    eng::Ref<eng::Behaviour> teleportGate;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("teleportGate", teleportGate);
    }
};
