/*
 * Turns each frame's touches or mouse state into enter, exit, down, up, click and drag calls on
 * scene objects. Process brings input and layout up to date, then takes every pointer through a
 * hit test, followed by press, move and release as its phase demands. Each pointer's record lives
 * in the map between frames and remembers what it hovers, pressed and drags. Touches take
 * precedence: while there are some, the mouse is dropped, and once there are none, leftover finger
 * pointers are released.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

template <class H>
std::vector<Ref<Component>> HandlersOn(GameObject* go) {
    // References are collected before any handler runs, so one that destroys a later component
    // makes Send skip it instead of calling through a dangling pointer.
    std::vector<Ref<Component>> out;
    if (go == nullptr || !go->activeInHierarchy()) return out;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (dynamic_cast<H*>(c) != nullptr && c->isActiveAndEnabled()) out.emplace_back(c);
    }
    return out;
}

// The first object from `go` upward with a handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Gives the event to every handler of kind H on `go`; false when it has none.
template <class H, class Fn>
bool Send(GameObject* go, Fn&& fn) {
    auto handlers = HandlersOn<H>(go);
    for (auto& ref : handlers)
        if (Component* c = ref.Get()) SafeCall(c, "pointer event", [&] { fn(*dynamic_cast<H*>(c)); });
    return !handlers.empty();
}

}  // namespace

EventSystem& EventSystem::current() {
    return UiSystem::Get().events();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Answers from the pointer's last hit test; an unknown id counts as over nothing.
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.data.pointerCurrentRaycast;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) const {
    return UiSystem::Get().RaycastAll(screen);
}

void EventSystem::Hit(Pointer& p, glm::vec2 position, bool force) {
    // The delta needs the old position, so it is taken before the overwrite.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    uint64_t key = UiSystem::Get().HitKey();
    // A still pointer under an unchanged key keeps its last result, which saves the raycast.
    // Callers force a fresh test when a press or release depends on it.
    p.hitFresh = force || !p.hitValid || p.hitKey != key || p.data.delta != glm::vec2(0);
    if (!p.hitFresh) return;
    p.hitKey = key;
    p.hitValid = true;
    auto hits = RaycastAll(position);
    p.data.pointerCurrentRaycast = hits.empty() ? nullptr : hits.front().gameObject;
    p.data.enterEventCamera = hits.empty() ? nullptr : hits.front().camera;
}

void EventSystem::Hover(Pointer& p, GameObject* hit) {
    // The chain holds the hit object and all its ancestors, so a parent stays hovered while the
    // pointer moves among its children. Going from A/B to A/C exits B and enters C; A hears
    // nothing.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t != nullptr; t = t->parent())
        chain.emplace_back(t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& go) {
        return std::find(list.begin(), list.end(), go) != list.end();
    };
    std::vector<Ref<GameObject>> old = std::move(p.hovered);
    // The new chain is stored before any call, so handlers run with the pointer's hover state
    // already updated.
    p.hovered = chain;
    for (auto& go : old)
        if (!contains(chain, go))
            Send<PointerExitHandler>(go.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
    // The chain runs from child to parent, so exits go innermost first and, in reverse here,
    // enters go outermost first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it))
            Send<PointerEnterHandler>(it->Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Press(Pointer& p) {
    GameObject* hit = p.data.pointerCurrentRaycast.Get();
    p.pressed = true;
    p.data.delta = glm::vec2(0);
    p.data.pressPosition = p.data.position;
    p.data.pressEventCamera = p.data.enterEventCamera;
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    // Hover comes before the press, so a finger that has just landed sends enter ahead of down.
    Hover(p, hit);

    GameObject* selectable = nullptr;
    for (Transform* t = hit ? hit->transform() : nullptr; t != nullptr && selectable == nullptr;
         t = t->parent())
        if (t->gameObject()->GetComponent<Selectable>()) selectable = t->gameObject();
    // The nearest Selectable at or above the hit becomes the selection; pressing where there is
    // none clears it.
    if (selectable != selected.Get()) selected = selectable;

    GameObject* press = HandlerObject<PointerDownHandler>(hit);
    // An object that handles only clicks still has to be remembered as pressed, or Release could
    // not match the click to it.
    if (press == nullptr) press = HandlerObject<PointerClickHandler>(hit);
    p.data.pointerPress = press;
    // The drag target is looked up on its own and may be an ancestor of the pressed object.
    p.data.pointerDrag = HandlerObject<DragHandler>(hit);
    if (press != nullptr)
        Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Move(Pointer& p) {
    if (p.hitFresh) Hover(p, p.data.pointerCurrentRaycast.Get());
    if (!p.pressed || !p.data.pointerDrag) return;
    GameObject* drag = p.data.pointerDrag.Get();
    if (!p.data.dragging) {
        // Measured from the press position, not per frame, so slow movement adds up. Until the
        // threshold is reached no drag call is sent.
        if (glm::length(p.data.position - p.data.pressPosition) < dragThreshold) return;
        p.data.dragging = true;
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p.data); });
        // A drag that a parent takes (a scroll view under a button) cancels the press.
        if (p.data.pointerPress && p.data.pointerPress.Get() != drag) {
            GameObject* press = p.data.pointerPress.Get();
            p.data.eligibleForClick = false;
            // Cleared before the up call, so Release later sends neither a second up nor a click.
            p.data.pointerPress = nullptr;
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
        }
    }
    // The target is checked again because the begin handler may have destroyed it. The frame that
    // starts the drag also sends its first OnDrag if the pointer moved in it.
    if (p.data.delta != glm::vec2(0) && p.data.pointerDrag)
        Send<DragHandler>(p.data.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Release(Pointer& p) {
    GameObject* press = p.data.pointerPress.Get();
    if (press != nullptr) {
        Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
        // A click needs the object under the pointer now to resolve to the pressed one; sliding
        // off a button and letting go sends only the up. The lookup follows the up call, so it
        // sees what that handler changed.
        GameObject* click = HandlerObject<PointerClickHandler>(p.data.pointerCurrentRaycast.Get());
        if (p.data.eligibleForClick && click == press)
            Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    if (p.data.dragging && p.data.pointerDrag)
        Send<EndDragHandler>(p.data.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(p.data); });
    // The state is reset only after the calls, so the up, click and end-drag handlers can still
    // read what was pressed and dragged.
    p.pressed = false;
    p.data.pointerPress = nullptr;
    p.data.pointerDrag = nullptr;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
}

void EventSystem::Process() {
    InputSystem& input = InputSystem::Get();
    input.BeginFrame();
    // Layout is rebuilt before the hit tests, so they run against this frame's rectangles.
    UiSystem::Get().Rebuild();

    const auto& touches = input.touches();
    if (!touches.empty()) {
        // The mouse pointer is not where a finger is: forget its hover.
        if (auto it = pointers.find(PointerEventData::kMouseLeft); it != pointers.end()) {
            // Hovering nothing sends exit to everything the pointer was over, which must happen
            // before its record is erased.
            Hover(it->second, nullptr);
            pointers.erase(it);
        }
        std::vector<Touch> frame = touches;  // handlers may run frames of their own in tests
        for (const Touch& t : frame) {
            auto [it, fresh] = pointers.try_emplace(t.fingerId);
            Pointer& p = it->second;
            p.data.pointerId = t.fingerId;
            // A new pointer starts at its own position, so its first delta is zero and not a jump
            // from the origin.
            if (fresh) p.data.position = t.position;
            Hit(p, t.position, t.phase != TouchPhase::Moved && t.phase != TouchPhase::Stationary);
            switch (t.phase) {
                case TouchPhase::Began:
                    // A finger id that begins again while still pressed has its old press closed
                    // first, keeping down and up calls paired.
                    if (p.pressed) Release(p);
                    Press(p);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    // A finger that went down before the UI was there only hovers.
                    Move(p);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    // The last stretch of movement is delivered as a drag before the release, and
                    // it may itself cancel the press.
                    Move(p);
                    // The system took the finger away: it lets go without a click.
                    if (t.phase == TouchPhase::Canceled) p.data.eligibleForClick = false;
                    if (p.pressed) Release(p);
                    Hover(p, nullptr);
                    pointers.erase(t.fingerId);
                    break;
            }
        }
        // Fingers the input no longer has (lost between frames) let go too.
        for (auto it = pointers.begin(); it != pointers.end();) {
            bool live = std::any_of(frame.begin(), frame.end(),
                                    [&](const Touch& t) { return t.fingerId == it->first; });
            if (live) {
                ++it;
                continue;
            }
            // Release also suits a pointer that was never pressed: with no press or drag target it
            // sends nothing.
            Release(it->second);
            Hover(it->second, nullptr);
            it = pointers.erase(it);
        }
        return;
    }

    for (auto it = pointers.begin(); it != pointers.end();) {
        if (it->first == PointerEventData::kMouseLeft) {
            ++it;
            continue;
        }
        // With no touches left, only the mouse pointer may stay; a finger that vanished without an
        // end phase is let go here.
        Release(it->second);
        Hover(it->second, nullptr);
        it = pointers.erase(it);
    }
    auto [it, fresh] = pointers.try_emplace(PointerEventData::kMouseLeft);
    Pointer& mouse = it->second;
    mouse.data.pointerId = PointerEventData::kMouseLeft;
    if (fresh) mouse.data.position = input.mousePosition();
    Hit(mouse, input.mousePosition(), input.MouseWentDown(0) || input.MouseWentUp(0));
    // Press, move, release in this order let a button that goes down and up within one frame still
    // make a full click.
    if (input.MouseWentDown(0)) Press(mouse);
    Move(mouse);
    if (input.MouseWentUp(0) && mouse.pressed) Release(mouse);
}

}  // namespace eng
