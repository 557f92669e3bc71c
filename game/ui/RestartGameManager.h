// Holds the root of the game's interface for the scene; it does nothing itself.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

class RestartGameManager : public eng::Behaviour {
    ENG_TYPE(RestartGameManager, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> allGameUi;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("allGameUi", allGameUi);
    }
};
