// A development key: space asks an attached debugger to break. Release
// builds ignore it, and without a debugger it only logs, so it never stops
// the game.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class GamePause : public eng::Behaviour {
    ENG_TYPE(GamePause, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }

    // What a break does; tests put their own.
    static inline std::function<void()> breakHandler;

    void Update() override;

    static void RequestBreak();
};
