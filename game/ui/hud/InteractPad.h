// The camera drag pad of the HUD: a screen area that hands the pointer's
// screen position on press and on drag to the callbacks the HUD sets (the
// player's camera control).
#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/ui/PointerHandlers.h"

class InteractPad : public eng::Behaviour, public eng::PointerDownHandler, public eng::DragHandler {
    ENG_TYPE(InteractPad, eng::Behaviour)
public:
    // Either may be empty.
    std::function<void(glm::vec2)> onDrag;
    std::function<void(glm::vec2)> onPointDown;

    virtual void OnPointerDown(const eng::PointerEventData& e) override;
    virtual void OnDrag(const eng::PointerEventData& e) override;
};
