// Where raw input comes from: the SDL source in the application, a scripted
// one in tests. The input system polls it once per frame, in the input phase.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace eng {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Text
    };
    Kind kind = Kind::MouseMove;
    int id = 0;  // finger id, mouse button or key code
    glm::vec2 position{0};
    std::string text;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends what happened since the last poll, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace eng
