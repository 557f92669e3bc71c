/*
 * Keeps the check graphic in step with the on/off state; clicks go through SetIsOn, which stores
 * and shows the new state before raising the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/UiSystem.h"

namespace eng {

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!on);
}

}  // namespace eng
