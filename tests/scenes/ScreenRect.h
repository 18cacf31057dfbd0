#pragma once
// Where things are drawn, for the layout checks of the scene tests: an object's rectangle on the
// screen in pixels, as the renderer draws it, and whether two such rectangles overlap.

#include "engine/DrawList.h"
#include "engine/Object.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hearts::scenetest {

// The rectangle an object covers on the screen, in pixels (empty, and a failed check, when it is
// not drawn on any canvas).
inline engine::Rect ScreenRect(const engine::Object& o) {
    engine::Vec2 c[4];
    if (!engine::DrawList::PixelCorners(o, c)) {
        ADD_FAILURE() << o.Path() << " is not on a canvas";
        return {};
    }
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const engine::Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace hearts::scenetest
