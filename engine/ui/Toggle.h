// An on/off switch: a tap flips it, its check graphic shows while on, and
// onValueChanged hears every change.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle final : public Selectable, public PointerClickHandler {
    ENG_TYPE(Toggle, Selectable)
public:
    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        v("isOn", on);
        v("graphic", graphic);
        v("onValueChanged", onValueChanged);
    }

    bool isOn() const { return on; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

private:
    void ShowGraphic();
    bool on = true;
};

}  // namespace eng
