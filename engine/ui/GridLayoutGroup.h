// Children in cells of one size, filled row by row from the top left
// (the inventory's slot grid).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENG_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup final : public LayoutGroup {
    ENG_TYPE(GridLayoutGroup, LayoutGroup)
public:
    template <class V>
    void Visit(V& v) {
        LayoutGroup::Visit(v);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }
    void AddLayoutKey(UiKey& key) override { Visit(key); }

    void CalculateInput(RectAxis axis) override;
    void Arrange(RectAxis axis) override;

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

private:
    // Columns for `count` children in the current width.
    int Columns(int count) const;
};

}  // namespace eng
