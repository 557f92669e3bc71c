// A choice among text options: shows the chosen one in its caption; a tap
// opens a list made from its template, one item per option, and picking an
// item sets the value. Setting a different value, from code too, raises
// onValueChanged at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Button;

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
    template <class V>
    void Visit(V& v) {
        v("text", text);
        v("image", image);
    }
};

class Dropdown final : public Selectable, public PointerClickHandler {
    ENG_TYPE(Dropdown, Selectable)
public:
    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        v("options", options);
        v("value", current);
        v("captionText", captionText);
        v("listTemplate", listTemplate);
        v("itemTemplate", itemTemplate);
        v("itemText", itemText);
        v("onValueChanged", onValueChanged);
    }

    int value() const { return current; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    // The open list's item of an option; null when closed.
    Button* ItemButton(int index) const;

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<DropdownOption> options;
    Ref<Label> captionText;
    // The list frame, inactive in the panel data, holding the item template.
    Ref<GameObject> listTemplate;
    Ref<Button> itemTemplate;
    Ref<Label> itemText;
    Event<int> onValueChanged;

private:
    int Clamp(int index) const;
    int current = 0;
    Ref<GameObject> list;
    std::vector<Ref<Button>> items;
};

}  // namespace eng
