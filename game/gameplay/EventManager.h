// A scene component the scenes carry as an anchor for wiring; it holds
// nothing and does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class EventManager : public eng::Behaviour {
    ENG_TYPE(EventManager, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }
};
