/*
 * A pointer click and a direct call share one path: interactable check, sound, then onClick.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiSystem.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!IsInteractable()) return;
    if (auto& sound = UiSystem::Get().clickSound) sound(*this);
    onClick.Invoke();
}

}  // namespace eng
