/*
 * Sizes and places children in equal cells, with Columns as the shared rule that turns a child
 * count into a grid. The preferred size is the cells plus the gaps between them and the padding;
 * placement aligns that block in the inner area.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace eng {

int GridLayoutGroup::Columns(int count) const {
    int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return fixed;
        case GridConstraint::FixedRowCount:
            // Rounds up so the rows suffice: 7 children in 3 rows need 3 columns.
            return std::max(1, (count + fixed - 1) / fixed);
        case GridConstraint::Flexible:
            break;
    }
    float step = cellSize.x + spacing.x;
    if (step <= 0) return std::max(1, count);
    // The last column has no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps rounding error
    // from losing a column.
    return std::max(
        1, static_cast<int>(std::floor((InnerSize(RectAxis::Horizontal) + spacing.x + 1e-3f) / step)));
}

void GridLayoutGroup::CalculateInput(RectAxis axis) {
    int n = static_cast<int>(LayoutChildren().size());
    int i = static_cast<int>(axis);
    int cells;
    if (axis == RectAxis::Horizontal) {
        if (constraint == GridConstraint::Flexible)
            cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        else
            cells = Columns(n);
    } else {
        int cols = Columns(n);
        cells = (n + cols - 1) / cols;
    }
    float size =
        cells > 0 ? static_cast<float>(cells) * cellSize[i] + static_cast<float>(cells - 1) * spacing[i] : 0;
    preferred[i] = size + padding.Along(axis);
}

void GridLayoutGroup::Arrange(RectAxis axis) {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int i = static_cast<int>(axis);
    int cols = Columns(n);
    // With fewer children than columns, only the occupied cells count, so alignment acts on the
    // visible block.
    int cells = axis == RectAxis::Horizontal ? std::min(cols, n) : (n + cols - 1) / cols;
    float block = static_cast<float>(cells) * cellSize[i] + static_cast<float>(cells - 1) * spacing[i];
    float start = padding.Start(axis) + (InnerSize(axis) - block) * AlignFactor(axis);
    for (int k = 0; k < n; ++k) {
        int cell = axis == RectAxis::Horizontal ? k % cols : k / cols;
        PlaceChild(children[static_cast<size_t>(k)], axis,
                   start + static_cast<float>(cell) * (cellSize[i] + spacing[i]), cellSize[i], true);
    }
}

}  // namespace eng
