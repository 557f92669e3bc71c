// An input source tests drive: each call queues one happening, applied at the
// next frame's input phase. A tap queued as down and up at once still shows a
// frame with the finger down and a frame with it lifted.
#pragma once

#include <map>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace eng {

class ScriptedInput final : public InputSource {
public:
    void Poll(std::vector<InputEvent>& out) override;

    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    // Lifts where the finger last was.
    void TouchUp(int fingerId);
    void TouchUp(int fingerId, glm::vec2 position);
    void TouchCancel(int fingerId);

    void MouseMove(glm::vec2 position);
    void MouseDown(int button, glm::vec2 position);
    void MouseUp(int button);
    void MouseUp(int button, glm::vec2 position);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down, then up on a later frame.
    void PressKey(KeyCode key);
    // Text typed on a keyboard, as the text input of the frame it arrives in.
    void Type(const std::string& text);

    bool Idle() const { return queue.empty(); }

private:
    void Push(InputEvent::Kind kind, int id, glm::vec2 position, std::string text = {});

    std::vector<InputEvent> queue;
    std::map<int, glm::vec2> fingers;
    glm::vec2 mouse{0};
};

}  // namespace eng
