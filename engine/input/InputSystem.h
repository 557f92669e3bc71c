// Per-world input state: touches, mouse and keys as of the current frame,
// rebuilt in the input phase from the installed source. `Input` is the front
// the game reads; the UI event system reads the same state.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

namespace eng {

class InputSystem final : public Subsystem {
public:
    static constexpr int kMouseButtons = 3;

    InputSystem();
    ~InputSystem() override;

    static InputSystem& Get() { return Runtime::Current().Get<InputSystem>(); }

    // Brings the state to the current frame; later calls in the same frame do nothing.
    void BeginFrame();

    void SetSource(std::shared_ptr<InputSource> source);
    // The scripted source, installed in place of any other on first use.
    ScriptedInput& Scripted();

    const std::vector<Touch>& touches() const { return touchList; }
    const Touch* FindTouch(int fingerId) const;
    glm::vec2 mousePosition() const { return mousePos; }
    bool MouseHeld(int button) const;
    bool MouseWentDown(int button) const;
    bool MouseWentUp(int button) const;
    bool KeyHeld(KeyCode key) const { return keysHeld.contains(static_cast<int>(key)); }
    bool KeyWentDown(KeyCode key) const { return keysDown.contains(static_cast<int>(key)); }
    bool KeyWentUp(KeyCode key) const { return keysUp.contains(static_cast<int>(key)); }
    const std::string& typedText() const { return typed; }

private:
    // False when the event would hide another of the same frame; it then waits a frame.
    bool Apply(const InputEvent& e);
    Touch* Find(int fingerId);

    int hookId = 0;
    int64_t frameDone = -1;
    std::shared_ptr<InputSource> source;
    std::shared_ptr<ScriptedInput> scripted;
    std::deque<InputEvent> pending;

    std::vector<Touch> touchList;
    std::set<int> touchedThisFrame;  // fingers that began or ended this frame
    glm::vec2 mousePos{0};
    bool mouseChanged = false;  // a button went down or up this frame
    std::array<bool, kMouseButtons> held{};
    std::array<bool, kMouseButtons> down{};
    std::array<bool, kMouseButtons> up{};
    std::set<int> keysHeld, keysDown, keysUp;
    std::string typed;
};

}  // namespace eng
