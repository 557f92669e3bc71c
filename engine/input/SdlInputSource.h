// Turns the desktop window's SDL events into input events. The mouse's left
// button also acts as one finger; mouse events SDL makes from real touches and
// touches it makes from the mouse are dropped, so nothing arrives twice.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <map>

#include "engine/input/InputSource.h"

namespace eng {

class SdlInputSource final : public InputSource {
public:
    static constexpr int kMouseFinger = 0;

    // Positions come top-left from SDL; the input state counts from bottom-left.
    void SetWindowSize(int width, int height);
    // False when the event is not input.
    bool Handle(const SDL_Event& event);
    // Every finger down, the mouse's one included, ends as cancelled (focus lost).
    void CancelTouches();
    void Poll(std::vector<InputEvent>& out) override;

private:
    void Push(InputEvent::Kind kind, int id, glm::vec2 position);
    glm::vec2 FromTop(float x, float y) const { return {x, static_cast<float>(height) - y}; }
    int FingerId(int64_t sdlFinger, bool make);

    int width = 1;
    int height = 1;
    std::vector<InputEvent> queue;
    std::map<int64_t, int> fingers;  // SDL finger -> our id
    std::map<int, glm::vec2> fingerAt;
    int nextFinger = kMouseFinger + 1;
    bool mouseTouch = false;
    glm::vec2 mouseAt{0};
};

}  // namespace eng
