/*
 * Derives an image's preferred size from its sprite and keeps the fill amount in range.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Canvas units per sprite unit, as sprites are authored.
constexpr float kReferencePixelsPerUnit = 100;
}  // namespace

void Image::SetFillAmount(float amount) {
    fill = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec2 Image::NativeSize() const {
    const Sprite* s = sprite.Get();
    if (s == nullptr || s->pixelsPerUnit <= 0) return glm::vec2(0);
    // A sprite 200 wide at 50 pixels per unit gives 400 canvas units.
    return s->rect().size() * (kReferencePixelsPerUnit / s->pixelsPerUnit);
}

float Image::PreferredSize(RectAxis axis) const {
    return NativeSize()[static_cast<int>(axis)];
}

void Image::SetNativeSize() {
    // Without a sprite NativeSize is zero, so the rectangle is left as it was.
    if (!sprite) return;
    RectTransform* r = rectTransform();
    r->SetAnchorMax(r->anchorMin());
    r->SetSizeDelta(NativeSize());
}

}  // namespace eng
