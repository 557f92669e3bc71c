/*
 * Records calls as input events and hands them over in call order at the next Poll, while fingers
 * and mouse remember the last queued positions for the calls that give none.
 */
#include "engine/input/ScriptedInput.h"

namespace eng {

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    for (auto& e : queue) out.push_back(std::move(e));
    queue.clear();
}

void ScriptedInput::Push(InputEvent::Kind kind, int id, glm::vec2 position, std::string text) {
    queue.push_back(InputEvent{kind, id, position, std::move(text)});
}

void ScriptedInput::TouchDown(int fingerId, glm::vec2 position) {
    fingers[fingerId] = position;
    Push(InputEvent::Kind::TouchDown, fingerId, position);
}

void ScriptedInput::TouchMove(int fingerId, glm::vec2 position) {
    fingers[fingerId] = position;
    Push(InputEvent::Kind::TouchMove, fingerId, position);
}

void ScriptedInput::TouchUp(int fingerId) {
    // The position is passed by value, so it is already copied when the overload erases the map
    // entry.
    TouchUp(fingerId, fingers[fingerId]);
}

void ScriptedInput::TouchUp(int fingerId, glm::vec2 position) {
    fingers.erase(fingerId);
    Push(InputEvent::Kind::TouchUp, fingerId, position);
}

void ScriptedInput::TouchCancel(int fingerId) {
    // Read before the erase, which drops the only record of where the finger was.
    glm::vec2 at = fingers[fingerId];
    fingers.erase(fingerId);
    Push(InputEvent::Kind::TouchCancel, fingerId, at);
}

void ScriptedInput::MouseMove(glm::vec2 position) {
    mouse = position;
    Push(InputEvent::Kind::MouseMove, 0, position);
}

void ScriptedInput::MouseDown(int button, glm::vec2 position) {
    mouse = position;
    Push(InputEvent::Kind::MouseDown, button, position);
}

void ScriptedInput::MouseUp(int button) {
    MouseUp(button, mouse);
}

void ScriptedInput::MouseUp(int button, glm::vec2 position) {
    mouse = position;
    Push(InputEvent::Kind::MouseUp, button, position);
}

void ScriptedInput::KeyDown(KeyCode key) {
    // The mouse position only fills the field; InputSystem does not read it for keys.
    Push(InputEvent::Kind::KeyDown, static_cast<int>(key), mouse);
}

void ScriptedInput::KeyUp(KeyCode key) {
    Push(InputEvent::Kind::KeyUp, static_cast<int>(key), mouse);
}

void ScriptedInput::PressKey(KeyCode key) {
    // Both events leave in the same Poll. InputSystem lets a key change once per frame, so the
    // release is applied a frame after the press.
    KeyDown(key);
    KeyUp(key);
}

void ScriptedInput::Type(const std::string& text) {
    Push(InputEvent::Kind::Text, 0, mouse, text);
}

}  // namespace eng
