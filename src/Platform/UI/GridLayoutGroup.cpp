/*
 * Places children in equal cells, with column and row counts taken from the constraint or, without
 * one, from the current width. Heights depend on the column count, so the width has to be settled
 * before the vertical axis is measured or laid out.
 */
#include "Platform/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/RectTransform.h"

namespace game::platform {

int GridLayoutGroup::ColumnCount() const {
    int n = static_cast<int>(Children().size());
    if (_constraint == Constraint::FixedColumnCount) return _constraintCount;
    // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    if (_constraint == Constraint::FixedRowCount) return std::max(1, (n + _constraintCount - 1) / _constraintCount);
    RectTransform* self = Self();
    float width = self ? self->Size().x : 0.0f;
    // Cells have one gap fewer than their number, so one gap is added before dividing: width 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The extra 0.001 keeps an exact fit
    // from rounding down to 2.
    float inner = width - GetPadding().Along(0) + _spacing.x + 0.001f;
    int columns = static_cast<int>(std::floor(inner / std::max(_cellSize.x + _spacing.x, 0.001f)));
    return std::max(1, columns);
}

int GridLayoutGroup::RowCount() const {
    int n = static_cast<int>(Children().size());
    if (_constraint == Constraint::FixedRowCount) return _constraintCount;
    int columns = ColumnCount();
    return std::max(1, (n + columns - 1) / columns);
}

float GridLayoutGroup::MinSize(int axis) {
    if (axis == 0) {
        int columns = _constraint == Constraint::FixedColumnCount ? _constraintCount : 1;
        return GetPadding().Along(0) + _cellSize.x * static_cast<float>(columns) +
               _spacing.x * static_cast<float>(columns - 1);
    }
    return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) {
    // Five flexible children prefer 3 columns, the square root 2.24 rounded up.
    if (axis == 0) {
        int n = static_cast<int>(Children().size());
        // Unconstrained, a grid prefers to be about square.
        int columns = _constraint == Constraint::Flexible ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))))
                                                      : ColumnCount();
        return GetPadding().Along(0) + _cellSize.x * static_cast<float>(columns) +
               _spacing.x * static_cast<float>(std::max(columns - 1, 0));
    }
    int rows = RowCount();
    return GetPadding().Along(1) + _cellSize.y * static_cast<float>(rows) + _spacing.y * static_cast<float>(rows - 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = Children();
    if (children.empty()) return;
    int columns = ColumnCount();
    int rows = RowCount();
    // Counting only the columns in use lets a short single row be aligned by its real width.
    int used = axis == 0 ? std::min(columns, static_cast<int>(children.size())) : rows;
    float cell = axis == 0 ? _cellSize.x : _cellSize.y;
    float gap = axis == 0 ? _spacing.x : _spacing.y;
    float required = cell * static_cast<float>(used) + gap * static_cast<float>(used - 1);
    float start = StartOffset(axis, required);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int index = static_cast<int>(i);
        // With 3 columns, child 5 lands in column 2 of row 1, counting from zero.
        int slot = axis == 0 ? index % columns : index / columns;
        SetChildAlongAxis(*children[i], axis, start + static_cast<float>(slot) * (cell + gap), cell);
    }
}

}  // namespace game::platform
