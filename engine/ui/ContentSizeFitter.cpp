/*
 * Enrols with the UI system while enabled; Apply then measures the preferred size on one axis and
 * resizes the node to it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void ContentSizeFitter::OnEnable() {
    // The key is fed through Visit, so it covers the same fields that Visit lists.
    UiSystem::Get().AddKeyed(
        this, [](Behaviour* b, UiKey& key) { static_cast<ContentSizeFitter*>(b)->Visit(key); });
}

void ContentSizeFitter::OnDisable() {
    // The world going away drops its lists whole.
    if (Runtime::Current().tearingDown) return;
    UiSystem::Get().RemoveKeyed(this);
}

void ContentSizeFitter::Apply(RectAxis axis) {
    FitMode mode = axis == RectAxis::Horizontal ? horizontalFit : verticalFit;
    if (mode != FitMode::PreferredSize) return;
    RectTransform* r = RectTransform::Of(gameObject());
    float current = r->rect().size()[static_cast<int>(axis)];
    // The current size is passed along with the query, and an equal answer leaves the rectangle
    // untouched.
    float want = LayoutItem::PreferredOf(gameObject(), axis, current);
    if (want != current) r->SetSizeWithCurrentAnchors(axis, want);
}

}  // namespace eng
