// The scripted player's hands: a thumb on the movement stick, taps and camera
// drags, all as touches queued on the engine's scripted input. A drag runs
// over several frames; Step moves it on once a frame.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace eng {
class Joystick;
class ScriptedInput;
}  // namespace eng

class PlayHands {
public:
    static constexpr int kTapFinger = 0;
    static constexpr int kStickFinger = 1;
    static constexpr int kDragFinger = 2;

    explicit PlayHands(eng::ScriptedInput& input) : input(input) {}

    // Puts the thumb on the stick (or moves it) at this deflection, -1..1
    // each way; false when no stick is shown.
    bool Stick(glm::vec2 deflection);
    void ReleaseStick();
    bool stickHeld() const { return stickDown; }

    // Finger down and up at a point in pixels.
    void Tap(glm::vec2 pixels);

    // A drag in pixels over `frames` frames; a drag still running ends first.
    void Drag(glm::vec2 from, glm::vec2 to, int frames);
    bool dragging() const { return dragFramesLeft > 0 || dragDown; }

    // Once a frame: moves a running drag on.
    void Step();
    // Lifts every finger.
    void LetGo();

private:
    eng::ScriptedInput& input;
    eng::Ref<eng::Joystick> stick;  // the one last found
    bool stickDown = false;
    glm::vec2 stickCenter{0};
    bool dragDown = false;
    glm::vec2 dragFrom{0}, dragTo{0};
    int dragFrames = 0;
    int dragFramesLeft = 0;
};
