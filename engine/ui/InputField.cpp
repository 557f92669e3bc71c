/*
 * While focused, each frame's typed characters are appended to the text and the whole goes through
 * Validate, so typing and code meet the same limits. Focus itself is not stored here: it is the
 * event system's selected object. wasFocused keeps the last answer, so a change of focus can be
 * noticed, the keyboard hook switched and onEndEdit raised.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {

// Unwanted characters are skipped, but the first one over the limit ends the text. A character is
// never split: with a limit of 3 and two characters of 2 units each, only the first is kept.
std::string InputField::Validate(const std::string& value) const {
    std::u32string out;
    int units = 0;
    for (char32_t c : Utf8::Decode(value)) {
        if (c == '\n' || c == '\r') continue;
        // A minus counts only while nothing has been kept yet, so "-1-2" becomes "-12".
        if (contentType == ContentType::IntegerNumber && !(c >= '0' && c <= '9') &&
            !(c == '-' && out.empty()))
            continue;
        if (characterLimit > 0 && units + Utf8::Utf16Units(c) > characterLimit) break;
        units += Utf8::Utf16Units(c);
        out.push_back(c);
    }
    return Utf8::Encode(out);
}

void InputField::Show() {
    if (Label* l = textComponent.Get()) l->SetText(content);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(content.empty());
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    content = Validate(value);
    Show();
}

void InputField::SetText(const std::string& value) {
    std::string next = Validate(value);
    if (next == content) return;
    content = std::move(next);
    Show();
    onValueChanged.Invoke(content);
}

bool InputField::isFocused() const {
    return isActiveAndEnabled() && EventSystem::current().currentSelectedGameObject() == gameObject();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) EventSystem::current().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (isFocused()) EventSystem::current().SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hidden while typing: the edit ends here.
    if (!wasFocused) return;
    // Cleared before the callbacks, so a handler that leads back here does not end the edit twice.
    wasFocused = false;
    if (auto& keyboard = UiSystem::Get().textInput) keyboard(false);
    onEndEdit.Invoke(content);
}

void InputField::Update() {
    Selectable::Update();
    bool focused = isFocused() && IsInteractable();
    if (focused) {
        // Decoded to code points so that backspace removes a whole character, not one byte of it.
        std::u32string edited = Utf8::Decode(content);
        for (char32_t c : Utf8::Decode(Input::inputString())) edited.push_back(c);
        if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty()) edited.pop_back();
        // With nothing typed the text normally comes back equal, and SetText returns before
        // raising anything.
        SetText(Utf8::Encode(edited));
        if (Input::GetKeyDown(KeyCode::Return)) {
            DeactivateInputField();
            focused = false;
        }
    }
    if (focused != wasFocused) {
        if (auto& keyboard = UiSystem::Get().textInput) keyboard(focused);
        if (!focused) onEndEdit.Invoke(content);
    }
    wasFocused = focused;
}

}  // namespace eng
