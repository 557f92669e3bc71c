/*
 * The work the layout groups share: being listed with the UI system while enabled, choosing the
 * children to place, and placing one child along one axis. The derived groups decide positions and
 * sizes and hand them to PlaceChild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TypedComponents.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void LayoutGroup::OnEnable() {
    UiSystem::Get().AddKeyed(
        this, [](Behaviour* b, UiKey& key) { static_cast<LayoutGroup*>(b)->AddLayoutKey(key); });
}

void LayoutGroup::OnDisable() {
    // The world going away drops its lists whole.
    if (Runtime::Current().tearingDown) return;
    UiSystem::Get().RemoveKeyed(this);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->Children()) {
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* r = TypedComponents::Get<RectTransform>(child->gameObject())) out.push_back(r);
    }
    return out;
}

float LayoutGroup::InnerSize(RectAxis axis) const {
    return RectTransform::Of(gameObject())->rect().size()[static_cast<int>(axis)] - padding.Along(axis);
}

// pos counts from the rectangle's own top-left corner; the padding is not added here, so the
// caller has to include it.
void LayoutGroup::PlaceChild(RectTransform* child, RectAxis axis, float pos, float size,
                             bool controlSize) const {
    int i = static_cast<int>(axis);
    // With both anchors on the top-left corner, sizeDelta is the size itself and the anchored
    // position is measured from that corner.
    if (child->anchorMin() != glm::vec2(0, 1) || child->anchorMax() != glm::vec2(0, 1))
        child->SetAnchors({0, 1}, {0, 1});
    if (controlSize) {
        glm::vec2 d = child->sizeDelta();
        // SetSizeDelta notes a UI change whatever the value, so it is called only on a difference.
        if (d[i] != size) {
            d[i] = size;
            child->SetSizeDelta(d);
        }
    } else {
        size = child->rect().size()[i];
    }
    glm::vec2 p = child->anchoredPosition();
    // The y axis points up, so the vertical result is negated: pos 10, size 40 and pivot 0.5 give
    // -30.
    float want =
        axis == RectAxis::Horizontal ? pos + size * child->pivot().x : -(pos + size * (1 - child->pivot().y));
    if (p[i] != want) {
        p[i] = want;
        child->SetAnchoredPosition(p);
    }
}

}  // namespace eng
