// Keeps its object facing the main camera, upright on the horizontal plane
// (name plates, health bars over fighters).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Camera.h"

class Billboard : public eng::Behaviour {
    ENG_TYPE(Billboard, eng::Behaviour)
public:
    // Found when it starts, and again whenever it is gone.
    eng::Ref<eng::Camera> mainCamera;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }

    void Start() override;
    void Update() override;
};
