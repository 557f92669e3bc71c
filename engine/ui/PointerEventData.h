// What a pointer handler is told: which pointer (a finger id, or -1 for the
// left mouse button), where it is in screen pixels, and the objects it went
// down on and drags.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/ViewCamera.h"

namespace eng {

struct PointerEventData {
    static constexpr int kMouseLeft = -1;

    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};  // since the previous frame
    glm::vec2 pressPosition{0};
    // The topmost object under the pointer this frame.
    Ref<GameObject> pointerCurrentRaycast;
    // The object that took the press, and the one that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    // The camera of the canvas hit on press (none for overlays).
    const ViewCamera* pressEventCamera = nullptr;
    const ViewCamera* enterEventCamera = nullptr;
};

}  // namespace eng
