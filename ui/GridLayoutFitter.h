#pragma once

#include "engine/Component.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace hearts {

// Sizes the cells of the grid on its object so that `rows` cells side by side fill the grid's width
// (between its padding, `spacing` apart). It refits only when the element's size changed.
class GridLayoutFitter : public engine::Component {
public:
    int rows = 6; // cells across (the name is the scene's)
    float spacing = 10;
    float targetItemWidth = 260;  // not read by the fitting
    float targetItemHeight = 350; // not read by the fitting
    bool isRect = false;          // square cells

    // Cell width for an element `width` wide: rounded to the nearest whole number, halves to even.
    static float CellWidth(float width, const engine::RectOffset& padding, float spacing, int rows);
    // Idle while the element keeps the size the cells were fitted to.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool SizeChanged() const;

    engine::Ref<engine::GridLayoutGroup> grid;
    engine::RectOffset gridPadding;
    engine::Vec2 lastSize{0, 0};
    bool started = false;
};

} // namespace hearts
