/*
 * Keeps a value inside its range and mirrors it in the fill and handle anchors. Pointer presses
 * and drags become a fraction of the slider's width, then go through SetValue, which notifies
 * listeners only on a change. Enabling clamps the stored value and redraws without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::Clamp(float v) const {
    // The bounds may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed bounds still work: with min 10, max 0 and value 2.5 this gives -7.5 / -10 = 0.75.
    return std::clamp((current - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    current = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    // Compares the clamped value, so dragging on past an end raises no further events.
    if (next == current) return;
    SetValueWithoutNotify(next);
    onValueChanged.Invoke(current);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get())
        fill->SetAnchors({0, fill->anchorMin().y}, {n, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.Get())
        handle->SetAnchors({n, handle->anchorMin().y}, {n, handle->anchorMax().y});
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    current = Clamp(current);
    UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    RectTransform* r = RectTransform::Of(gameObject());
    glm::vec2 local;
    if (!r->ScreenPointToLocalPoint(e.position, e.pressEventCamera, local)) return;
    Rect box = r->rect();
    if (box.width <= 0) return;
    SetNormalizedValue(std::clamp((local.x - box.x) / box.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e);
}

}  // namespace eng
