// Routes touches and the mouse to the UI: each frame, in the input phase, every
// pointer is hit-tested against the canvases and its handlers get down, up,
// click, enter, exit and drag events. Each pointer keeps the object it went
// down on, so a joystick, the camera pad and buttons can be held at once.
// The mouse is a pointer only in frames without touches.
#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    const ViewCamera* camera = nullptr;
};

class EventSystem {
public:
    // The current world's event system.
    static EventSystem& current();

    // One frame of pointer input; the UI runs it in the input phase.
    void Process();

    // Whether the mouse, or the pointer with this id, was over a raycast
    // target when last processed.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(PointerEventData::kMouseLeft); }
    bool IsPointerOverGameObject(int pointerId) const;
    // Hits under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* go) { selected = go; }

    // Pixels a pointer moves before a press turns into a drag.
    float dragThreshold = 10;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the hit and its ancestors
        bool pressed = false;
        // The UI's state at the last hit test, and whether this frame's test was a fresh one.
        uint64_t hitKey = 0;
        bool hitValid = false;
        bool hitFresh = false;
    };

    void Press(Pointer& p);
    void Move(Pointer& p);
    void Release(Pointer& p);
    void Hover(Pointer& p, GameObject* hit);
    // Tests again only when the pointer moved, pressed or let go (`force`), or the UI changed.
    void Hit(Pointer& p, glm::vec2 position, bool force);

    std::map<int, Pointer> pointers;
    Ref<GameObject> selected;
};

}  // namespace eng
