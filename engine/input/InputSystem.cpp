/*
 * Turns a stream of raw events into a per-frame picture of touches, buttons, keys and text. Once a
 * frame the phase hook runs BeginFrame, which ages the previous frame's state, polls the source
 * into pending and feeds Apply from the front. Apply refuses an event that would overwrite a
 * change readers have not yet seen, and the queue then stops until the next frame. A press and
 * release polled together therefore show up on two successive frames.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace eng {

InputSystem::InputSystem() {
    hookId = Runtime::Current().AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
}

InputSystem::~InputSystem() {
    // With no current runtime there is nothing to unhook from, so removal is skipped.
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemovePhaseHook(hookId);
}

void InputSystem::SetSource(std::shared_ptr<InputSource> s) {
    source = std::move(s);
    // Forgetting the scripted source makes the next Scripted() call build and install a new one,
    // not return one that is no longer polled.
    scripted.reset();
}

ScriptedInput& InputSystem::Scripted() {
    if (!scripted) {
        scripted = std::make_shared<ScriptedInput>();
        source = scripted;
    }
    return *scripted;
}

const Touch* InputSystem::FindTouch(int fingerId) const {
    auto it = std::find_if(touchList.begin(), touchList.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touchList.end() ? nullptr : &*it;
}

Touch* InputSystem::Find(int fingerId) {
    return const_cast<Touch*>(static_cast<const InputSystem*>(this)->FindTouch(fingerId));
}

bool InputSystem::MouseHeld(int button) const {
    return button >= 0 && button < kMouseButtons && held[static_cast<size_t>(button)];
}
bool InputSystem::MouseWentDown(int button) const {
    return button >= 0 && button < kMouseButtons && down[static_cast<size_t>(button)];
}
bool InputSystem::MouseWentUp(int button) const {
    return button >= 0 && button < kMouseButtons && up[static_cast<size_t>(button)];
}

void InputSystem::BeginFrame() {
    int64_t frame = Runtime::Current().clock.frame;
    if (frame == frameDone) return;
    frameDone = frame;

    // Ended and cancelled touches stay listed for the frame they ended in and are dropped only
    // here, so readers get one frame to see the final phase.
    std::erase_if(touchList, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touchList) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }
    touchedThisFrame.clear();
    mouseChanged = false;
    down.fill(false);
    up.fill(false);
    keysDown.clear();
    keysUp.clear();
    typed.clear();

    if (source) {
        std::vector<InputEvent> fresh;
        source->Poll(fresh);
        for (auto& e : fresh) pending.push_back(std::move(e));
    }
    // Order is kept: once one event has to wait, every later one waits with it.
    while (!pending.empty() && Apply(pending.front())) pending.pop_front();
}

bool InputSystem::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown: {
            if (touchedThisFrame.contains(e.id)) return false;
            if (Touch* t = Find(e.id)) {
                // A finger that never lifted: treat the new press as a fresh touch.
                t->phase = TouchPhase::Began;
                t->deltaPosition = glm::vec2(0);
                t->position = e.position;
            } else {
                touchList.push_back(Touch{e.id, e.position, glm::vec2(0), TouchPhase::Began});
            }
            touchedThisFrame.insert(e.id);
            return true;
        }
        case K::TouchMove: {
            Touch* t = Find(e.id);
            if (t == nullptr) return true;  // a move of a finger that is not down means nothing
            // A finger that began this frame keeps its Began phase: the move waits instead of
            // turning it into Moved.
            if (touchedThisFrame.contains(e.id)) return false;
            // Several moves in one frame add up: from (10, 10) to (15, 10) to (20, 12) gives a
            // delta of (10, 2). If the sum is exactly zero, the touch counts as Stationary.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = t->deltaPosition == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            Touch* t = Find(e.id);
            // The end of an unknown finger is consumed, since returning false would hold up every
            // event behind it.
            if (t == nullptr) return true;
            if (touchedThisFrame.contains(e.id)) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            touchedThisFrame.insert(e.id);
            return true;
        }
        case K::MouseMove:
            // Moves do not set mouseChanged, so several collapse into the last one. After a button
            // change they wait, which keeps mousePos at the click for that frame.
            if (mouseChanged) return false;
            mousePos = e.position;
            return true;
        case K::MouseDown:
        case K::MouseUp: {
            if (mouseChanged) return false;
            if (e.id < 0 || e.id >= kMouseButtons) return true;
            auto b = static_cast<size_t>(e.id);
            mousePos = e.position;
            mouseChanged = true;
            if (e.kind == K::MouseDown) {
                held[b] = true;
                down[b] = true;
            } else {
                held[b] = false;
                up[b] = true;
            }
            return true;
        }
        case K::KeyDown:
            // Each key may change once per frame, while different keys can change together; the
            // mouse allows one change across all its buttons.
            if (keysDown.contains(e.id) || keysUp.contains(e.id)) return false;
            keysHeld.insert(e.id);
            keysDown.insert(e.id);
            return true;
        case K::KeyUp:
            if (keysDown.contains(e.id) || keysUp.contains(e.id)) return false;
            keysHeld.erase(e.id);
            keysUp.insert(e.id);
            return true;
        case K::Text:
            typed += e.text;
            return true;
    }
    return true;
}

}  // namespace eng
