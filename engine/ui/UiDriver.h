// Drives the UI as a player would, for tests of panels: taps on widgets by
// name or on screen points, drags and typing, each through the scripted
// input and real frames of the runtime.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

class UiDriver {
public:
    explicit UiDriver(Runtime& runtime, float frameSeconds = 1.0f / 64.0f)
        : rt(runtime), frame(frameSeconds) {}

    // An active object by name, or by a path of names from one ("Confirm/Yes"),
    // searched depth first from the roots; null when there is none.
    static GameObject* Find(std::string_view path);
    // Centre of the node's rectangle on the screen.
    static glm::vec2 ScreenCenter(GameObject* go);

    // Finger down, a frame, finger up, a frame.
    void TapAt(glm::vec2 screen, int finger = 0);
    // False (and nothing tapped) when no such object is active.
    bool Tap(std::string_view path, int finger = 0);
    void Tap(GameObject* go, int finger = 0);
    // Down at `from`, `steps` moves to `to` a frame apart, up.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4, int finger = 0);
    // Text typed on the keyboard, then a frame.
    void Type(const std::string& text);

    void Frames(int n);

private:
    Runtime& rt;
    float frame;
};

}  // namespace eng
