/*
 * Fits the cell width of a grid to the width of its object, so that a chosen number of cells fills
 * one line. Start sets the grid's spacing and keeps its padding; Update then refits the cells only
 * when the object's size differs from the last one handled.
 */
#include "ui/GridLayoutFitter.h"

#include "engine/Object.h"
#include "engine/Transform.h"

#include <cmath>

namespace hearts {

float GridLayoutFitter::CellWidth(float width, const engine::RectOffset& padding, float spacing, int rows) {
    const int across = rows < 1 ? 1 : rows;
    // `rows` counts cells side by side. Three cells in a width of 1000 with padding 10 + 10 and
    // spacing 20 give (1000 - 20 - 40) / 3 = 313.33, rounded to 313.
    const float raw = (width - static_cast<float>(padding.left + padding.right) -
                       spacing * static_cast<float>(across - 1)) /
                      static_cast<float>(across);
    return std::nearbyint(raw); // the default rounding mode: halves go to the even neighbour
}

void GridLayoutFitter::Start() {
    grid = GetComponent<engine::GridLayoutGroup>();
    if (engine::GridLayoutGroup* g = grid.Get()) {
        g->spacing = {spacing, spacing};
        gridPadding = g->padding;
    }
    // Any size other than zero then counts as changed, so the first Update fits the cells.
    lastSize = {0, 0};
    started = true;
}

bool GridLayoutFitter::SizeChanged() const {
    const engine::Vec2 size = GetTransform().Size();
    const float dx = size.x - lastSize.x, dy = size.y - lastSize.y;
    // The distance is squared, so the limit stands for a change of 0.00001 units. The negated test
    // makes a size that is not a number count as changed.
    return !(dx * dx + dy * dy < 1e-10f);
}

engine::FrameWake GridLayoutFitter::NextFrameWake() const {
    return started && grid && SizeChanged() ? engine::FrameWake::EveryFrame() : engine::FrameWake::Idle();
}

void GridLayoutFitter::Update() {
    engine::GridLayoutGroup* g = grid.Get();
    if (!started || !g || !SizeChanged()) {
        return;
    }
    const engine::Vec2 size = GetTransform().Size();
    const float width = CellWidth(size.x, gridPadding, spacing, rows);
    // With isRect the cell is square; otherwise the grid keeps its own cell height.
    g->cellSize = {width, isRect ? width : g->cellSize.y};
    lastSize = size;
}

} // namespace hearts
