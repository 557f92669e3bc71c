/*
 * Forwards each static call to the InputSystem of the current Runtime, so nothing is stored here
 * and the answers follow whichever world is current.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace eng {

int Input::touchCount() {
    return static_cast<int>(InputSystem::Get().touches().size());
}

// An index outside the list, negative ones included, yields a default Touch instead of an
// out-of-bounds read.
Touch Input::GetTouch(int index) {
    const auto& list = InputSystem::Get().touches();
    if (index < 0 || index >= static_cast<int>(list.size())) return Touch{};
    return list[static_cast<size_t>(index)];
}

// The reference is to the live list, which the next BeginFrame edits in place; copy it to keep
// touches across frames.
const std::vector<Touch>& Input::touches() {
    return InputSystem::Get().touches();
}

glm::vec2 Input::mousePosition() {
    return InputSystem::Get().mousePosition();
}

bool Input::GetMouseButton(int button) {
    return InputSystem::Get().MouseHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    return InputSystem::Get().MouseWentDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return InputSystem::Get().MouseWentUp(button);
}

bool Input::GetKey(KeyCode key) {
    return InputSystem::Get().KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return InputSystem::Get().KeyWentDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return InputSystem::Get().KeyWentUp(key);
}

const std::string& Input::inputString() {
    return InputSystem::Get().typedText();
}

ScriptedInput& Input::Scripted() {
    return InputSystem::Get().Scripted();
}

}  // namespace eng
