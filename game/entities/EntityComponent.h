// Base of a fighter's parts (inventory, bars, equipment, ...): the entity
// initialises each of them with one common call when it starts.
#pragma once

#include "engine/core/Component.h"

class EntityComponent : public eng::Behaviour {
    ENG_TYPE(EntityComponent, eng::Behaviour)

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }

    // Switches the part on or off; parts add their own set-up.
    virtual void InitComponent(bool active) { SetEnabled(active); }
    virtual void Reload() {}
};
