// A row or a column of children with spacing between them; the group may set
// their sizes to what they prefer and stretch them to fill.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENG_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    template <class V>
    void Visit(V& v) {
        LayoutGroup::Visit(v);
        v("spacing", spacing);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }
    void AddLayoutKey(UiKey& key) override { Visit(key); }

    void CalculateInput(RectAxis axis) override;
    void Arrange(RectAxis axis) override;

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    virtual RectAxis MainAxis() const = 0;

private:
    bool Controls(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? childControlWidth : childControlHeight;
    }
    bool Expands(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    }
    float ChildSize(const RectTransform* child, RectAxis axis) const;
};

}  // namespace eng
