// What the game reads of touches, the mouse and keys this frame. A front over
// the current world's InputSystem.
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

class ScriptedInput;

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static glm::vec2 mousePosition();
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Characters typed this frame, UTF-8.
    static const std::string& inputString();

    // Tests queue their touches, clicks and keys here.
    static ScriptedInput& Scripted();
};

}  // namespace eng
