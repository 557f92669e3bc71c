// Keeps its object facing the main camera, upright on the horizontal plane
// (name plates, health bars over fighters). A name plate may also keep its
// size on the screen within bounds near the camera and step out of the way
// of the HUD's controls.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Camera.h"

class Billboard : public eng::Behaviour {
    ENG_TYPE(Billboard, eng::Behaviour)
public:
    // Found when it starts, and again whenever it is gone.
    eng::Ref<eng::Camera> mainCamera;
    // Nearer to the camera than this (0: never), the object shrinks with the
    // distance, so it looks no larger than it does from here.
    float nearDistance = 0;
    // Hidden while it would be drawn over a control of the screen's own UI
    // (a button, the joystick, a label); the full-screen camera pad does not count.
    bool clearOfControls = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("nearDistance", nearDistance);
        v("clearOfControls", clearOfControls);
    }

    void Start() override;
    void Update() override;

    // Over a control of a screen overlay that is smaller than a quarter of the screen.
    static bool OverControl(const glm::vec2& screenPoint);

private:
    glm::vec3 ownScale{1};
};
