/*
 * Places children in equal cells. Grid turns a child count into columns and rows, and the sizing,
 * counting and placing methods all go through it, so they agree on the shape. In flexible mode
 * that shape depends on the transform's current size, so PreferredSize can change when the object
 * is resized.
 */
#include "engine/GridLayoutGroup.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) {
        return;
    }
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        // Fewer children than the fixed number shrink the grid; the rows round up, so 7 children
        // in 3 columns give (7 + 2) / 3 = 3 rows.
        columns = std::min(fixed, count);
        rows = (count + fixed - 1) / fixed;
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = std::min(fixed, count);
        columns = (count + fixed - 1) / fixed;
        return;
    }
    const Vec2 size = GetTransform().Size();
    // n cells need n * cell + (n - 1) * gap, hence the gap added to the room: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that
    // fits exactly.
    auto fit = [](float room, float cell, float gap) {
        return cell + gap > 0
                   ? std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))))
                   : 1;
    };
    if (startAxis == Axis::Horizontal) {
        columns =
            std::min(count, fit(size.x - static_cast<float>(padding.Horizontal()), cellSize.x, spacing.x));
        rows = (count + columns - 1) / columns;
    } else {
        rows = std::min(count, fit(size.y - static_cast<float>(padding.Vertical()), cellSize.y, spacing.y));
        columns = (count + rows - 1) / rows;
    }
}

int GridLayoutGroup::Columns() const {
    int c = 0, r = 0;
    Grid(static_cast<int>(LayoutChildren().size()), c, r);
    return c;
}

int GridLayoutGroup::Rows() const {
    int c = 0, r = 0;
    Grid(static_cast<int>(LayoutChildren().size()), c, r);
    return r;
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int columns = 0, rows = 0;
    Grid(static_cast<int>(LayoutChildren().size()), columns, rows);
    const auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {span(columns, cellSize.x, spacing.x) + static_cast<float>(padding.Horizontal()),
            span(rows, cellSize.y, spacing.y) + static_cast<float>(padding.Vertical())};
}

void GridLayoutGroup::Arrange(const Placer& place) const {
    const std::vector<Transform*> children = LayoutChildren();
    int columns = 0, rows = 0;
    Grid(static_cast<int>(children.size()), columns, rows);
    if (columns == 0) {
        return;
    }
    const Vec2 size = GetTransform().Size();
    const Vec2 inner =
        size - Vec2{static_cast<float>(padding.Horizontal()), static_cast<float>(padding.Vertical())};
    const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 align = AlignmentFractions();
    // The alignment fraction shares out the leftover room: 400 inside, a block of 320 and a
    // fraction of 0.5 shift it by 40. A block larger than the room makes the leftover negative, so
    // it may start before the padding's edge.
    const Vec2 start{static_cast<float>(padding.left) + (inner.x - block.x) * align.x,
                     static_cast<float>(padding.top) + (inner.y - block.y) * align.y};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int k = static_cast<int>(i);
        // With 3 columns filled row by row, child 3 gets x = 0, y = 1; starting from the right
        // turns x into 2.
        int x = startAxis == Axis::Horizontal ? k % columns : k / rows;
        int y = startAxis == Axis::Horizontal ? k / columns : k % rows;
        if (fromRight) {
            x = columns - 1 - x;
        }
        if (fromBottom) {
            y = rows - 1 - y;
        }
        place(*children[i], {start.x + x * (cellSize.x + spacing.x), start.y + y * (cellSize.y + spacing.y)},
              cellSize);
    }
}

} // namespace engine
