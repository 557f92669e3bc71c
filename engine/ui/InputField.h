// A text box the player types into once it is tapped. Typed text comes from
// the input's text of each frame; a change of text, typed or set in code,
// raises onValueChanged; leaving the box or pressing return raises onEndEdit.
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace eng {

enum class ContentType { Standard, IntegerNumber };
ENG_ENUM(ContentType, Standard, IntegerNumber)

class InputField final : public Selectable, public PointerClickHandler {
    ENG_TYPE(InputField, Selectable)
public:
    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        v("text", content);
        v("contentType", contentType);
        v("characterLimit", characterLimit);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
    }

    const std::string& text() const { return content; }
    // Cut to the content type and the limit; raises onValueChanged when the text changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    ContentType contentType = ContentType::Standard;
    // Longest text in 16-bit units; 0 for no limit.
    int characterLimit = 0;
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

private:
    std::string Validate(const std::string& value) const;
    void Show();
    std::string content;
    bool wasFocused = false;
};

}  // namespace eng
