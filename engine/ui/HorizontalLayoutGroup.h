// Children in a row, left to right.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENG_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    template <class V>
    void Visit(V& v) {
        HorizontalOrVerticalLayoutGroup::Visit(v);
    }

protected:
    RectAxis MainAxis() const override { return RectAxis::Horizontal; }
};

}  // namespace eng
