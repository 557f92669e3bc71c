/*
 * Lays children out along a main axis chosen by the subclass, where sizes and spacing add up, and
 * a cross axis, where the largest child decides. Both the preferred size and the placement take
 * child sizes from ChildSize, so they agree on whether a child keeps its current size or gets its
 * preferred one.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform* child, RectAxis axis) const {
    float current = child->rect().size()[static_cast<int>(axis)];
    return Controls(axis) ? LayoutItem::PreferredOf(child->gameObject(), axis, current) : current;
}

void HorizontalOrVerticalLayoutGroup::CalculateInput(RectAxis axis) {
    auto children = LayoutChildren();
    float total = 0;
    if (axis == MainAxis()) {
        for (const RectTransform* c : children) total += ChildSize(c, axis);
        if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    } else {
        for (const RectTransform* c : children) total = std::max(total, ChildSize(c, axis));
    }
    preferred[static_cast<int>(axis)] = total + padding.Along(axis);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectAxis axis) {
    auto children = LayoutChildren();
    // Leaving here also keeps the unsigned children.size() - 1 below from wrapping around.
    if (children.empty()) return;
    float inner = InnerSize(axis);
    float start = padding.Start(axis);
    bool control = Controls(axis);

    if (axis != MainAxis()) {
        for (RectTransform* c : children) {
            // Across the main axis a child is stretched only if the group both controls and
            // expands that axis.
            float size = control && Expands(axis) ? inner : ChildSize(c, axis);
            PlaceChild(c, axis, start + (inner - size) * AlignFactor(axis), size, control);
        }
        return;
    }

    std::vector<float> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* c : children) {
        sizes.push_back(ChildSize(c, axis));
        total += sizes.back();
    }
    float extra = inner - total;
    float share = 0;
    float pos = start;
    // With 300 inside, two children of 100 and spacing 20, extra is 80 and each slot grows by 40
    // to 140. A negative extra is never shared out; it goes through the alignment instead.
    if (Expands(axis) && extra > 0)
        share = extra / static_cast<float>(children.size());
    else
        pos += extra * AlignFactor(axis);
    for (size_t i = 0; i < children.size(); ++i) {
        float size = sizes[i];
        float slot = size + share;
        if (control) {
            size = slot;
            PlaceChild(children[i], axis, pos, size, true);
        } else {
            // An uncontrolled child keeps its size and is aligned within its wider slot.
            PlaceChild(children[i], axis, pos + (slot - size) * AlignFactor(axis), size, false);
        }
        pos += slot + spacing;
    }
}

}  // namespace eng
