// A hint pointer that keeps moving toward its target: from where it stands
// to the target's local position and back, endlessly, once it starts.
#pragma once

#include "engine/core/Runtime.h"

class UIHandMovement : public eng::Behaviour {
    ENG_TYPE(UIHandMovement, eng::Behaviour)
public:
    eng::Ref<eng::Transform> targetPos;
    // Seconds of one way.
    float duration = 1;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("targetPos", targetPos);
        v("duration", duration);
    }

    void Start() override;
};
