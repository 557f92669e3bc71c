// The on-screen movement stick: while a finger holds it, the direction of the
// handle from the pad's centre in -1..1 (zero inside the dead zone). It keeps
// the pointer it went down with, so other fingers work other widgets.
#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Joystick final : public Behaviour,
                       public PointerDownHandler,
                       public DragHandler,
                       public PointerUpHandler {
    ENG_TYPE(Joystick, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("background", background);
        v("handle", handle);
        v("handleRange", handleRange);
        v("deadZone", deadZone);
    }

    glm::vec2 direction() const { return input; }
    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    bool isHeld() const { return pointerId != kNone; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

    // The pad; its own rectangle when unset.
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    // How far the handle travels, in pad radii.
    float handleRange = 1;
    // Deflections shorter than this (in 0..1) read as zero.
    float deadZone = 0;

private:
    static constexpr int kNone = -1000;
    void Release();
    glm::vec2 input{0};
    int pointerId = kNone;
};

}  // namespace eng
