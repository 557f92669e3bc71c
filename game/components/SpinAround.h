// Turns its object steadily about its up axis (the stars of a stun circling
// over a head).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class SpinAround : public eng::Behaviour {
    ENG_TYPE(SpinAround, eng::Behaviour)
public:
    float degreesPerSecond = 180;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("degreesPerSecond", degreesPerSecond);
    }

    void Update() override;
};
