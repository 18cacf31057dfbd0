#pragma once
// Turns shapes into anti-aliased coverage masks in canvas pixels.
//  - FillPath: scanline fill of a vector path, 16 sub-scanlines per pixel row with exact
//    horizontal coverage, so edges are smooth in every direction.
//  - StrokePath: exact distance to the flattened outline; round joins and caps.
//  - FillSdf: analytic coverage from a signed distance function (negative inside) given in the
//    shape's own coordinates; crisp at any scale because the edge is found per pixel.

#include "tools/art/Geometry.h"
#include "tools/art/Mask.h"
#include "tools/art/Path.h"

#include <functional>

namespace art {

enum class FillRule { NonZero, EvenOdd };

using Sdf = std::function<float(Vec2)>;

class Rasterizer {
public:
    static Mask FillPath(const Path& path, const Affine& toCanvas = {}, FillRule rule = FillRule::NonZero);
    static Mask StrokePath(const Path& path, float width, const Affine& toCanvas = {});

    // `localBounds` must hold the whole shape in its own coordinates. `grow` (pixels) inflates the
    // shape; `feather` (pixels) widens the edge ramp from the 1-pixel anti-aliasing up to a soft glow.
    static Mask FillSdf(const Sdf& sdf, const Affine& toCanvas, Box localBounds, float grow = 0.0f,
                        float feather = 1.0f);
    // A ring of the given width (pixels) centred on the shape's edge.
    static Mask OutlineSdf(const Sdf& sdf, const Affine& toCanvas, Box localBounds, float width);
};

} // namespace art
