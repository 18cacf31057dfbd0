#pragma once

#include "engine/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from the start corner.
// With the flexible constraint as many columns fit as the width allows (at least one); the fixed
// constraints set the number of columns or rows. The block of cells is placed inside the padding by
// childAlignment. Every child is sized to the cell.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vec2 PreferredSize() const override;
    // Columns and rows the current children take at the current size.
    int Columns() const;
    int Rows() const;

protected:
    void Arrange(const Placer& place) const override;

private:
    void Grid(int count, int& columns, int& rows) const;
};

} // namespace engine
