/*
 * Derives new coverage masks from existing ones by combining, moving, growing, blurring and
 * resampling them; the operands stay unchanged. At takes canvas coordinates and reads 0 outside
 * the rectangle, which lets Combine, Subtract and Dilated sample past a mask's edge. Local takes
 * unchecked local indices, so its callers must stay in range. Dilated and Blurred enlarge the
 * rectangle first to make room for the coverage they spread.
 */
#include "tools/art/Mask.h"

#include <algorithm>
#include <cmath>

namespace art {

// Clamping negative sizes to 0 matters to Combine, which passes a negative width or height when
// two rectangles do not meet.
Mask::Mask(int x, int y, int w, int h)
    : x_(x), y_(y), w_(std::max(w, 0)), h_(std::max(h, 0)), v_(static_cast<std::size_t>(w_) * h_, 0.0f) {}

float Mask::At(int px, int py) const {
    const int lx = px - x_, ly = py - y_;
    if (lx < 0 || ly < 0 || lx >= w_ || ly >= h_) {
        return 0.0f;
    }
    return Local(lx, ly);
}

namespace {

// Runs op on both coverages at each pixel of the result's rectangle. Intersecting columns [0, 4)
// with [6, 9) gives x0 = 6 and x1 = 4, a width of -2 that the constructor turns into an empty
// mask.
template <typename Op>
Mask Combine(const Mask& a, const Mask& b, bool unionRect, Op op) {
    int x0, y0, x1, y1;
    if (unionRect) {
        // An empty mask still has a position, often (0, 0), which must not stretch the union
        // towards it.
        if (a.Empty()) {
            x0 = b.X(), y0 = b.Y(), x1 = b.X() + b.Width(), y1 = b.Y() + b.Height();
        } else if (b.Empty()) {
            x0 = a.X(), y0 = a.Y(), x1 = a.X() + a.Width(), y1 = a.Y() + a.Height();
        } else {
            x0 = std::min(a.X(), b.X());
            y0 = std::min(a.Y(), b.Y());
            x1 = std::max(a.X() + a.Width(), b.X() + b.Width());
            y1 = std::max(a.Y() + a.Height(), b.Y() + b.Height());
        }
    } else {
        x0 = std::max(a.X(), b.X());
        y0 = std::max(a.Y(), b.Y());
        x1 = std::min(a.X() + a.Width(), b.X() + b.Width());
        y1 = std::min(a.Y() + a.Height(), b.Y() + b.Height());
    }
    Mask out(x0, y0, x1 - x0, y1 - y0);
    for (int ly = 0; ly < out.Height(); ++ly) {
        for (int lx = 0; lx < out.Width(); ++lx) {
            const int px = x0 + lx, py = y0 + ly;
            out.Local(lx, ly) = op(a.At(px, py), b.At(px, py));
        }
    }
    return out;
}

} // namespace

Mask Mask::Union(const Mask& o) const {
    // Taking the maximum keeps overlapping edges from adding up: 0.5 with 0.5 stays 0.5.
    return Combine(*this, o, true, [](float p, float q) { return std::max(p, q); });
}

Mask Mask::Intersect(const Mask& o) const {
    return Combine(*this, o, false, [](float p, float q) { return p * q; });
}

Mask Mask::Subtract(const Mask& o) const {
    // The rectangle stays as it is, since removing coverage never needs more room.
    Mask out = *this;
    for (int ly = 0; ly < h_; ++ly) {
        for (int lx = 0; lx < w_; ++lx) {
            out.Local(lx, ly) *= 1.0f - o.At(x_ + lx, y_ + ly);
        }
    }
    return out;
}

Mask Mask::Translated(int dx, int dy) const {
    Mask out = *this;
    out.x_ += dx;
    out.y_ += dy;
    return out;
}

Mask Mask::Rotated180() const {
    Mask out(x_, y_, w_, h_);
    for (int ly = 0; ly < h_; ++ly) {
        for (int lx = 0; lx < w_; ++lx) {
            out.Local(w_ - 1 - lx, h_ - 1 - ly) = Local(lx, ly);
        }
    }
    return out;
}

Mask Mask::Dilated(float r) const {
    // The disc's soft edge reaches r + 0.5 pixels, which this margin covers.
    const int ir = static_cast<int>(std::ceil(r)) + 1;
    Mask out(x_ - ir, y_ - ir, w_ + 2 * ir, h_ + 2 * ir);
    // Offsets of the disc with their edge weight, computed once.
    struct Tap {
        int dx, dy;
        float w;
    };
    std::vector<Tap> taps;
    for (int dy = -ir; dy <= ir; ++dy) {
        for (int dx = -ir; dx <= ir; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The weight falls from 1 to 0 across one pixel centred on distance r. For r = 2, a
            // distance of 1 gives 1, a distance of 2 gives 0.5, and 2.5 or more gives 0.
            const float w = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            if (w > 0) {
                taps.push_back({dx, dy, w});
            }
        }
    }
    for (int ly = 0; ly < out.h_; ++ly) {
        for (int lx = 0; lx < out.w_; ++lx) {
            const int px = out.x_ + lx, py = out.y_ + ly;
            float best = 0;
            for (const Tap& t : taps) {
                // Takes the strongest weighted neighbour, not a sum, so solid areas do not build
                // up. Weights are at most 1, so the search can stop at full coverage.
                best = std::max(best, At(px + t.dx, py + t.dy) * t.w);
                if (best >= 1.0f) {
                    break;
                }
            }
            out.Local(lx, ly) = best;
        }
    }
    return out;
}

Mask Mask::Blurred(int radius) const {
    if (radius <= 0) {
        return *this;
    }
    // Each of the three passes spreads coverage by radius pixels.
    const int grow = 3 * radius;
    Mask out(x_ - grow, y_ - grow, w_ + 2 * grow, h_ + 2 * grow);
    for (int ly = 0; ly < h_; ++ly) {
        for (int lx = 0; lx < w_; ++lx) {
            out.Local(lx + grow, ly + grow) = Local(lx, ly);
        }
    }
    const int W = out.w_, H = out.h_;
    // Averages are gathered here first, because the running sum still has to subtract the original
    // values behind the current pixel.
    std::vector<float> line(static_cast<std::size_t>(std::max(W, H)));
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < H; ++y) { // horizontal
            float acc = 0;
            // Sums the window centred on pixel 0; positions outside the mask count as 0.
            for (int x = -radius; x <= radius; ++x) {
                acc += (x >= 0 && x < W) ? out.Local(x, y) : 0.0f;
            }
            for (int x = 0; x < W; ++x) {
                line[static_cast<std::size_t>(x)] = acc * norm;
                // Slides the window by one pixel, so the cost does not depend on the radius. With
                // radius 2 at x = 4 the window is 2 to 6; the step adds 7 and drops 2.
                const int add = x + radius + 1, sub = x - radius;
                acc += (add < W ? out.Local(add, y) : 0.0f) - (sub >= 0 ? out.Local(sub, y) : 0.0f);
            }
            for (int x = 0; x < W; ++x) {
                out.Local(x, y) = line[static_cast<std::size_t>(x)];
            }
        }
        // Same sliding sum down the columns, reading what the horizontal step just wrote.
        for (int x = 0; x < W; ++x) { // vertical
            float acc = 0;
            for (int y = -radius; y <= radius; ++y) {
                acc += (y >= 0 && y < H) ? out.Local(x, y) : 0.0f;
            }
            for (int y = 0; y < H; ++y) {
                line[static_cast<std::size_t>(y)] = acc * norm;
                const int add = y + radius + 1, sub = y - radius;
                acc += (add < H ? out.Local(x, add) : 0.0f) - (sub >= 0 ? out.Local(x, sub) : 0.0f);
            }
            for (int y = 0; y < H; ++y) {
                out.Local(x, y) = line[static_cast<std::size_t>(y)];
            }
        }
    }
    return out;
}

Mask Mask::Resized(int width, int height) const {
    Mask out(x_, y_, width, height);
    if (Empty() || out.Empty()) {
        return out;
    }
    const float sx = static_cast<float>(w_) / static_cast<float>(width);
    const float sy = static_cast<float>(h_) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // The source span under one target row. When enlarging, it is shorter than a pixel, so
        // values are repeated or averaged rather than interpolated: going from 4 rows to 8, target
        // row 1 spans 0.5 to 1 and takes row 0.
        const float fy0 = static_cast<float>(y) * sy, fy1 = fy0 + sy;
        for (int x = 0; x < width; ++x) {
            const float fx0 = static_cast<float>(x) * sx, fx1 = fx0 + sx;
            float acc = 0, total = 0;
            for (int iy = static_cast<int>(fy0); iy < std::min(static_cast<int>(std::ceil(fy1)), h_); ++iy) {
                // Overlap of source row and span. From 3 rows to 2, target row 1 spans 1.5 to 3
                // and weights rows 1 and 2 by 0.5 and 1.
                const float wy = std::min(fy1, iy + 1.0f) - std::max(fy0, static_cast<float>(iy));
                for (int ix = static_cast<int>(fx0); ix < std::min(static_cast<int>(std::ceil(fx1)), w_);
                     ++ix) {
                    const float w = wy * (std::min(fx1, ix + 1.0f) - std::max(fx0, static_cast<float>(ix)));
                    acc += Local(ix, iy) * w;
                    total += w;
                }
            }
            out.Local(x, y) = total > 0 ? acc / total : 0.0f;
        }
    }
    return out;
}

Mask Mask::Scaled(float s) const {
    Mask out = *this;
    // Nothing is clamped, so a factor above 1 can push coverage past 1.
    for (float& v : out.v_) {
        v *= s;
    }
    return out;
}

double Mask::Area() const {
    // Summed in double so that small fractions are not lost in a large total.
    double sum = 0;
    for (float v : v_) {
        sum += v;
    }
    return sum;
}

} // namespace art
