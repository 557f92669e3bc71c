// Children in a column, top to bottom.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENG_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    template <class V>
    void Visit(V& v) {
        HorizontalOrVerticalLayoutGroup::Visit(v);
    }

protected:
    RectAxis MainAxis() const override { return RectAxis::Vertical; }
};

}  // namespace eng
