/*
 * Produces coverage masks by two routes. Paths are mapped to canvas pixels and flattened, then
 * either filled by counting signed edge crossings on sub-scanlines or stroked by finding each
 * pixel's distance to the nearest segment. Distance functions are instead sampled at pixel centres
 * mapped back into the shape's coordinates. Strokes and distance functions share one ramp from
 * distance to coverage, and the masks are sized to the shape's bounds, with their origin in canvas
 * coordinates.
 */
#include "tools/art/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {

namespace {

// A power of two keeps the weight 1/16 exact in float, so sixteen full spans add up to exactly 1.
constexpr int kSubRows = 16;

// A non-horizontal side stored top to bottom; dir keeps the original direction for the winding
// count.
struct Edge {
    float x0, y0, x1, y1; // y0 < y1
    int dir;              // +1 downwards in the source, -1 upwards
};

// The box starts inside out so that the first point sets its sides. Callers rule out an empty
// contour list beforehand.
Box BoundsOf(const std::vector<Path::Contour>& contours) {
    Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const auto& c : contours) {
        for (Vec2 p : c.points) {
            b.Include(p);
        }
    }
    return b;
}

// Rounds outwards to whole pixels: x from 2.3 to 5.1 becomes columns 2 to 5, a width of 4.
Mask MaskOver(Box b) {
    const int x0 = static_cast<int>(std::floor(b.x0)), y0 = static_cast<int>(std::floor(b.y0));
    const int x1 = static_cast<int>(std::ceil(b.x1)), y1 = static_cast<int>(std::ceil(b.y1));
    return Mask(x0, y0, x1 - x0, y1 - y0);
}

// Maps a signed distance to 0..1 with one half at distance == grow. With grow 0 and feather 1,
// -0.5 gives 1 and +0.5 gives 0. The feather must not be zero, as it divides.
float Coverage(float distancePx, float grow, float feather) {
    const float t = std::clamp((grow - distancePx) / feather + 0.5f, 0.0f, 1.0f);
    // A plain ramp is the exact area for a straight edge; wide feathers read better smoothed.
    return feather > 1.5f ? t * t * (3 - 2 * t) : t;
}

} // namespace

Mask Rasterizer::FillPath(const Path& path, const Affine& toCanvas, FillRule rule) {
    const auto contours = path.Transformed(toCanvas).Flatten(0.025f);
    if (contours.empty()) {
        return {};
    }
    std::vector<Edge> edges;
    for (const auto& c : contours) {
        const std::size_t n = c.points.size();
        for (std::size_t i = 0; i < n; ++i) { // every contour is filled as if closed
            const Vec2 a = c.points[i], b = c.points[(i + 1) % n];
            // A horizontal side crosses no sub-scanline and would cause a division by zero in the
            // interpolation.
            if (a.y == b.y) {
                continue;
            }
            edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
        }
    }
    Mask mask = MaskOver(BoundsOf(contours));
    const int W = mask.Width();
    // Per row, cover holds partly covered pixels and run holds changes in full coverage, summed
    // from left to right later, so a wide span costs no more than a narrow one. The spare slots
    // take writes at index W when a span reaches the right edge.
    std::vector<float> cover(static_cast<std::size_t>(W) + 2), run(static_cast<std::size_t>(W) + 2);
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> xs;
    const float w = 1.0f / kSubRows;
    for (int ly = 0; ly < mask.Height(); ++ly) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        std::fill(run.begin(), run.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = static_cast<float>(mask.Y() + ly) + (static_cast<float>(s) + 0.5f) * w;
            xs.clear();
            for (const Edge& e : edges) {
                // The half-open range counts a vertex shared by two stacked edges once, not twice,
                // which would upset the winding.
                if (sy >= e.y0 && sy < e.y1) {
                    const float t = (sy - e.y0) / (e.y1 - e.y0);
                    xs.push_back({e.x0 + (e.x1 - e.x0) * t - static_cast<float>(mask.X()), e.dir});
                }
            }
            std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                // The sum after crossing i holds for the gap up to crossing i + 1, hence the need
                // for sorted crossings. Each step is +1 or -1, so its lowest bit is also the
                // parity for even-odd.
                winding += xs[i].dir;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!inside) {
                    continue;
                }
                const float xa = std::clamp(xs[i].x, 0.0f, static_cast<float>(W));
                const float xb = std::clamp(xs[i + 1].x, 0.0f, static_cast<float>(W));
                if (xb <= xa) {
                    continue;
                }
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    cover[static_cast<std::size_t>(ia)] += (xb - xa) * w;
                    continue;
                }
                // A span from 2.25 to 5.5 adds 0.75 w to pixel 2 and 0.5 w to pixel 5, while run
                // switches on at 3 and off at 5 to fill pixels 3 and 4.
                cover[static_cast<std::size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * w;
                run[static_cast<std::size_t>(ia + 1)] += w;
                run[static_cast<std::size_t>(ib)] -= w;
                cover[static_cast<std::size_t>(ib)] += (xb - static_cast<float>(ib)) * w;
            }
        }
        float acc = 0;
        for (int lx = 0; lx < W; ++lx) {
            acc += run[static_cast<std::size_t>(lx)];
            mask.Local(lx, ly) = std::clamp(cover[static_cast<std::size_t>(lx)] + acc, 0.0f, 1.0f);
        }
    }
    return mask;
}

// The path is transformed before distances are taken, so width is in canvas pixels and does not
// scale with toCanvas.
Mask Rasterizer::StrokePath(const Path& path, float width, const Affine& toCanvas) {
    const auto contours = path.Transformed(toCanvas).Flatten(0.025f);
    if (contours.empty() || width <= 0) {
        return {};
    }
    const float half = width / 2;
    Mask mask = MaskOver(BoundsOf(contours).Inflated(half + 1.5f));
    // Pixels that no segment reaches keep the huge distance and end with zero coverage.
    std::vector<float> dist(static_cast<std::size_t>(mask.Width()) * mask.Height(),
                            std::numeric_limits<float>::max());
    auto segment = [&](Vec2 a, Vec2 b) {
        Box bb{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // The ramp ends half a pixel beyond the stroke, so this margin loses nothing while
        // limiting the work to nearby pixels.
        bb = bb.Inflated(half + 1.5f);
        const int x0 = std::max(static_cast<int>(std::floor(bb.x0)) - mask.X(), 0);
        const int y0 = std::max(static_cast<int>(std::floor(bb.y0)) - mask.Y(), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(bb.x1)) - mask.X(), mask.Width());
        const int y1 = std::min(static_cast<int>(std::ceil(bb.y1)) - mask.Y(), mask.Height());
        const Vec2 ab = b - a;
        const float len2 = Dot(ab, ab);
        for (int ly = y0; ly < y1; ++ly) {
            for (int lx = x0; lx < x1; ++lx) {
                const Vec2 p{static_cast<float>(mask.X() + lx) + 0.5f,
                             static_cast<float>(mask.Y() + ly) + 0.5f};
                // Clamping to the ends makes the caps round; a segment of zero length is treated
                // as a point and gives a dot.
                const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
                const float d = (p - (a + ab * t)).Length();
                float& slot = dist[static_cast<std::size_t>(ly) * mask.Width() + lx];
                // Keeping the minimum means overlapping segments do not darken their joints.
                slot = std::min(slot, d);
            }
        }
    };
    for (const auto& c : contours) {
        for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
            segment(c.points[i], c.points[i + 1]);
        }
        if (c.closed) {
            segment(c.points.back(), c.points.front());
        }
    }
    for (int ly = 0; ly < mask.Height(); ++ly) {
        for (int lx = 0; lx < mask.Width(); ++lx) {
            mask.Local(lx, ly) = Coverage(dist[static_cast<std::size_t>(ly) * mask.Width() + lx], half, 1.0f);
        }
    }
    return mask;
}

namespace {

// Maps all four corners because a rotation can make any of them the extreme one. The function's
// result is multiplied by a single scale, so distances are true pixels when toCanvas scales
// equally in both directions.
template <typename CoverageFn>
Mask SampleSdf(const Sdf& sdf, const Affine& toCanvas, Box local, float margin, CoverageFn fn) {
    Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vec2 corner : {Vec2{local.x0, local.y0}, Vec2{local.x1, local.y0}, Vec2{local.x0, local.y1},
                        Vec2{local.x1, local.y1}}) {
        b.Include(toCanvas.Apply(corner));
    }
    Mask mask = MaskOver(b.Inflated(margin));
    const Affine toLocal = toCanvas.Inverse();
    const float scale = toCanvas.ScaleFactor();
    for (int ly = 0; ly < mask.Height(); ++ly) {
        for (int lx = 0; lx < mask.Width(); ++lx) {
            const Vec2 p{static_cast<float>(mask.X() + lx) + 0.5f, static_cast<float>(mask.Y() + ly) + 0.5f};
            mask.Local(lx, ly) = fn(sdf(toLocal.Apply(p)) * scale);
        }
    }
    return mask;
}

} // namespace

Mask Rasterizer::FillSdf(const Sdf& sdf, const Affine& toCanvas, Box localBounds, float grow, float feather) {
    // Avoids a division by zero and keeps a minimal ramp. The fade ends at grow + feather / 2,
    // inside the margin passed below.
    feather = std::max(feather, 0.25f);
    return SampleSdf(sdf, toCanvas, localBounds, std::max(grow, 0.0f) + feather + 1.0f,
                     [&](float d) { return Coverage(d, grow, feather); });
}

// The absolute distance is zero on the edge and grows both ways, so half of the width falls on
// each side.
Mask Rasterizer::OutlineSdf(const Sdf& sdf, const Affine& toCanvas, Box localBounds, float width) {
    const float half = width / 2;
    return SampleSdf(sdf, toCanvas, localBounds, half + 2.0f,
                     [&](float d) { return Coverage(std::abs(d), half, 1.0f); });
}

} // namespace art
