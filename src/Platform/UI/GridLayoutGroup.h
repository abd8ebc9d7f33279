#pragma once

#include "Platform/UI/LayoutGroup.h"

namespace game::platform {

// Children in cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { Set(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
    void SetConstraint(Constraint constraint, int count = 2) {
        Set(_constraint, constraint);
        Set(_constraintCount, count < 1 ? 1 : count);
    }

    void SetLayout(int axis) override;
    float MinSize(int axis) override;
    float PreferredSize(int axis) override;

    // Columns and rows for the current width (or the constraint).
    int ColumnCount() const;
    int RowCount() const;

private:
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace game::platform
