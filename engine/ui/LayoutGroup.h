// Base of the layout groups: places the active children of its node inside
// its rectangle less the padding. The UI's layout pass runs the groups one
// axis at a time: first every group says the size it wants (children before
// parents), then every group places its children (parents before children).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiKey.h"

namespace eng {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class V>
    void Visit(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
    float Along(RectAxis axis) const { return axis == RectAxis::Horizontal ? left + right : top + bottom; }
    // From the rectangle's top-left corner: the left or the top padding.
    float Start(RectAxis axis) const { return axis == RectAxis::Horizontal ? left : top; }
};

class LayoutGroup : public Behaviour, public LayoutItem {
    ENG_TYPE(LayoutGroup, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("padding", padding);
        v("childAlignment", childAlignment);
    }

    float PreferredSize(RectAxis axis) const override { return preferred[static_cast<int>(axis)]; }

    void OnEnable() override;
    void OnDisable() override;
    // Adds the group's fields (each class its own `Visit`); a change lays the UI out again.
    virtual void AddLayoutKey(UiKey& key) { Visit(key); }

    // ---- the layout pass ----
    virtual void CalculateInput(RectAxis axis) = 0;
    virtual void Arrange(RectAxis axis) = 0;

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    // Active children with a rectangle, in hierarchy order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child at `pos` from the inner top-left corner along `axis`;
    // gives it `size` when the group controls it.
    void PlaceChild(RectTransform* child, RectAxis axis, float pos, float size, bool controlSize) const;
    float InnerSize(RectAxis axis) const;
    float AlignFactor(RectAxis axis) const { return AnchorFactors(childAlignment)[static_cast<int>(axis)]; }

    glm::vec2 preferred{0};
};

}  // namespace eng
