/*
 * Translates SDL events into queued input events as they are handled, and gives them up in order
 * when polled. Positions are flipped to a bottom-left origin with the current window height, so
 * SetWindowSize has to come before the events it should affect. Fingers get small ids of their
 * own, and their last positions are kept so that CancelTouches can end each one where it was. The
 * left mouse button drives an extra finger alongside its ordinary mouse events.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>

#include "engine/input/KeyCode.h"

namespace eng {

namespace {

// SDL numbers buttons left 1, middle 2, right 3; the input state uses 0, 2, 1.
int Button(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

KeyCode Key(SDL_Keycode key) {
    // Letters and digits pass through with their SDL number unchanged, so KeyCode must use the
    // same values for them.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    // Mapped by offset, so F3 becomes KeyCode::F1 + 2; this relies on F1 to F12 being consecutive
    // in both enumerations.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        default:
            return KeyCode::None;
    }
}

}  // namespace

void SdlInputSource::SetWindowSize(int w, int h) {
    // The floor of 1 keeps a zero or negative size from collapsing or mirroring the finger
    // positions scaled by it.
    width = std::max(w, 1);
    height = std::max(h, 1);
}

void SdlInputSource::Push(InputEvent::Kind kind, int id, glm::vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    queue.push_back(std::move(e));
}

// Ids count up from 1, leaving 0 to the mouse, and are not reused, so a new press cannot be
// confused with a finger whose events are still waiting. Without make, an unknown finger gives -1
// and the caller drops the event; this covers motion that arrives after CancelTouches.
int SdlInputSource::FingerId(int64_t sdlFinger, bool make) {
    auto it = fingers.find(sdlFinger);
    if (it != fingers.end()) return it->second;
    if (!make) return -1;
    int id = nextFinger++;
    fingers[sdlFinger] = id;
    return id;
}

bool SdlInputSource::Handle(const SDL_Event& ev) {
    using K = InputEvent::Kind;
    switch (ev.type) {
        case SDL_MOUSEMOTION: {
            // An event dropped as a duplicate still returns true, because it is input all the
            // same.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
            glm::vec2 at = FromTop(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            mouseAt = at;
            Push(K::MouseMove, 0, at);
            if (mouseTouch) Push(K::TouchMove, kMouseFinger, at);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = Button(ev.button.button);
            if (button < 0) return true;
            glm::vec2 at = FromTop(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            mouseAt = at;
            const bool pressed = ev.type == SDL_MOUSEBUTTONDOWN;
            Push(pressed ? K::MouseDown : K::MouseUp, button, at);
            // Only a real change of the mouse finger is passed on. After CancelTouches has ended
            // it, the button's release still queues a MouseUp but no second end of the touch.
            if (button == 0 && pressed != mouseTouch) {
                Push(pressed ? K::TouchDown : K::TouchUp, kMouseFinger, at);
                mouseTouch = pressed;
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // SDL gives finger positions as fractions of the window: x 0.5 in a window 800 wide is
            // 400, and y 0.25 at height 600 is 150 from the top, so 450 from the bottom.
            glm::vec2 at =
                FromTop(ev.tfinger.x * static_cast<float>(width), ev.tfinger.y * static_cast<float>(height));
            int id = FingerId(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            if (ev.type == SDL_FINGERDOWN) {
                Push(K::TouchDown, id, at);
                fingerAt[id] = at;
            } else if (ev.type == SDL_FINGERMOTION) {
                Push(K::TouchMove, id, at);
                fingerAt[id] = at;
            } else {
                Push(K::TouchUp, id, at);
                fingers.erase(ev.tfinger.fingerId);
                fingerAt.erase(id);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key yields a single KeyDown.
            if (ev.key.repeat) return true;
            KeyCode key = Key(ev.key.keysym.sym);
            if (key != KeyCode::None)
                Push(ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, static_cast<int>(key), {});
            return true;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.kind = K::Text;
            // Copied into a string, so the queued event does not depend on SDL's buffer.
            e.text = ev.text.text;
            queue.push_back(std::move(e));
            return true;
        }
        default:
            return false;
    }
}

void SdlInputSource::CancelTouches() {
    // Must run before the maps are cleared, since fingerAt supplies both the ids and the places to
    // cancel at.
    for (const auto& [id, at] : fingerAt) Push(InputEvent::Kind::TouchCancel, id, at);
    fingers.clear();
    fingerAt.clear();
    if (mouseTouch) {
        Push(InputEvent::Kind::TouchCancel, kMouseFinger, mouseAt);
        mouseTouch = false;
    }
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    for (auto& e : queue) out.push_back(std::move(e));
    queue.clear();
}

}  // namespace eng
