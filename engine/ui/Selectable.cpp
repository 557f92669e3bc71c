/*
 * Tracks press and hover from pointer events and tints a target graphic with the colour of the
 * resulting state. The state is worked out on demand from those flags and the interactable checks,
 * so the handlers just set a flag and call ApplyState. Update repeats that call to pick up changes
 * that raise no event here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    // A graphic already assigned is kept; the one on this object is only the fallback.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    isInteractable = value;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return isInteractable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

SelectionState Selectable::currentState() const {
    // The order is the priority: a disabled widget hides a press, and a press hides the hover. The
    // flags are still recorded while disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (g == nullptr) return;
    glm::vec4 c = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 becomes 1.
    g->SetStateTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // With the pointer still inside, the state falls back to Highlighted rather than Normal.
    pointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside = false;
    ApplyState();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Both flags are cleared so that enabling again does not start from an old press or hover.
    pointerDown = false;
    pointerInside = false;
    if (Graphic* g = targetGraphic.Get()) g->SetStateTint(colors.normalColor * colors.colorMultiplier);
}

// Canvas groups change interactivity from above without telling anyone.
void Selectable::Update() {
    ApplyState();
}

}  // namespace eng
