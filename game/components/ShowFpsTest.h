// A frame-rate label for test builds: smoothed frame time shown as frames per second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Label.h"

class ShowFpsTest : public eng::Behaviour {
    ENG_TYPE(ShowFpsTest, eng::Behaviour)
public:
    eng::Ref<eng::Label> fpsTmp;
    // Smoothed real frame time in seconds.
    float deltaTime = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("fpsTmp", fpsTmp);
    }

    void Update() override;
};
