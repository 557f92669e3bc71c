// A non-player character the player can interact with: a tap on it within
// `interactRange` (on the ground plane) runs its `onInteract`. Quest givers
// and the shop keeper build on it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class Npc : public eng::Behaviour {
    ENG_TYPE(Npc, eng::Behaviour)
public:
    float interactRange = 4;
    std::function<void()> onInteract;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("interactRange", interactRange);
    }

    virtual void Interact();
};
