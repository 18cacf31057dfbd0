/*
 * Builds an outline as a list of drawing commands and later turns that list into polylines. The
 * builders append to one command list and track whether there is a current point, so a draw call
 * without one begins with a move. The compound shapes are written in terms of the basic calls.
 * Flatten replays the list with a pen of its own, splitting curves finely enough for a tolerance
 * in the units of the stored points; callers wanting pixel accuracy therefore transform first.
 */
#include "tools/art/Path.h"

#include <algorithm>
#include <cmath>

namespace art {

Path& Path::MoveTo(Vec2 p) {
    ops_.push_back({Op::Move, {p, {}, {}}});
    current_ = p;
    hasCurrent_ = true;
    return *this;
}

Path& Path::LineTo(Vec2 p) {
    if (!hasCurrent_) {
        return MoveTo(p);
    }
    ops_.push_back({Op::Line, {p, {}, {}}});
    current_ = p;
    return *this;
}

// Without a current point the curve starts at its own control point, as there is no better start
// known.
Path& Path::QuadTo(Vec2 c, Vec2 p) {
    if (!hasCurrent_) {
        MoveTo(c);
    }
    ops_.push_back({Op::Quad, {c, p, {}}});
    current_ = p;
    return *this;
}

Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
    if (!hasCurrent_) {
        MoveTo(c1);
    }
    ops_.push_back({Op::Cubic, {c1, c2, p}});
    current_ = p;
    return *this;
}

// Splits the sweep into equal cubic pieces. A half turn gives pi / (pi / 2) = 2 pieces; the small
// 1e-4 taken off before rounding up keeps float error from making that 3.
Path& Path::ArcTo(Vec2 centre, float radius, float a0, float a1) {
    auto at = [&](float a) { return centre + Vec2{std::cos(a), std::sin(a)} * radius; };
    if (hasCurrent_) {
        LineTo(at(a0));
    } else {
        MoveTo(at(a0));
    }
    // Cubic pieces of at most a quarter turn each.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / (kPi / 2) - 1e-4f)));
    const float step = (a1 - a0) / static_cast<float>(pieces);
    // Length of the control arms along the tangents: about 0.5523 * radius for a quarter turn. A
    // negative sweep makes it negative, which turns the arms round to match.
    const float k = 4.0f / 3.0f * std::tan(step / 4.0f) * radius;
    for (int i = 0; i < pieces; ++i) {
        const float s = a0 + step * static_cast<float>(i), e = s + step;
        const Vec2 ps = at(s), pe = at(e);
        const Vec2 ts{-std::sin(s), std::cos(s)}, te{-std::sin(e), std::cos(e)};
        CubicTo(ps + ts * k, pe - te * k, pe);
    }
    return *this;
}

// Forgets the current point, so the next draw call starts a new contour instead of continuing from
// this one.
Path& Path::Close() {
    ops_.push_back({Op::Close, {}});
    hasCurrent_ = false;
    return *this;
}

Path& Path::AddPolygon(const std::vector<Vec2>& points) {
    if (points.empty()) {
        return *this;
    }
    MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        LineTo(points[i]);
    }
    return Close();
}

Path& Path::AddCircle(Vec2 c, float r, bool clockwise) {
    return AddEllipse(c, r, r, clockwise);
}

// Runs from the rightmost point through four quarters. The sign s mirrors the order vertically:
// with y down, +1 goes to the bottom first, which is clockwise on screen.
Path& Path::AddEllipse(Vec2 c, float rx, float ry, bool clockwise) {
    constexpr float k = 0.5522847498f; // cubic approximation of a quarter circle
    const float s = clockwise ? 1.0f : -1.0f;
    MoveTo({c.x + rx, c.y});
    CubicTo({c.x + rx, c.y + s * ry * k}, {c.x + rx * k, c.y + s * ry}, {c.x, c.y + s * ry});
    CubicTo({c.x - rx * k, c.y + s * ry}, {c.x - rx, c.y + s * ry * k}, {c.x - rx, c.y});
    CubicTo({c.x - rx, c.y - s * ry * k}, {c.x - rx * k, c.y - s * ry}, {c.x, c.y - s * ry});
    CubicTo({c.x + rx * k, c.y - s * ry}, {c.x + rx, c.y - s * ry * k}, {c.x + rx, c.y});
    return Close();
}

Path& Path::AddRect(float x, float y, float w, float h) {
    return AddPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::AddRoundedRect(float x, float y, float w, float h, float r) {
    // Opposite corners may meet but not overlap: a 10 by 4 rectangle asked for r = 5 gets r = 2.
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    if (r <= 0) {
        return AddRect(x, y, w, h);
    }
    // Only the corners are drawn here; each ArcTo adds the straight side leading to it, and Close
    // supplies the left one.
    MoveTo({x + r, y});
    ArcTo({x + w - r, y + r}, r, -kPi / 2, 0);
    ArcTo({x + w - r, y + h - r}, r, 0, kPi / 2);
    ArcTo({x + r, y + h - r}, r, kPi / 2, kPi);
    ArcTo({x + r, y + r}, r, kPi, kPi * 1.5f);
    return Close();
}

Path& Path::Append(const Path& other) {
    ops_.insert(ops_.end(), other.ops_.begin(), other.ops_.end());
    current_ = other.current_;
    hasCurrent_ = other.hasCurrent_;
    return *this;
}

Path Path::Transformed(const Affine& m) const {
    Path out = *this;
    for (Cmd& c : out.ops_) {
        // Unused slots are mapped too, which does no harm because Flatten reads just the points
        // its command needs. Mapping control points maps the whole curve, as Bezier curves keep
        // their form under affine maps.
        for (Vec2& p : c.p) {
            p = m.Apply(p);
        }
    }
    out.current_ = m.Apply(current_);
    return out;
}

std::vector<Path::Contour> Path::Flatten(float tolerance) const {
    std::vector<Contour> out;
    // Keeps the divisions below away from zero and the square roots away from negative values.
    tolerance = std::max(tolerance, 1e-3f);
    Vec2 pen{};
    auto open = [&]() -> Contour& {
        if (out.empty() || out.back().closed) {
            out.push_back({{pen}, false});
        }
        return out.back();
    };
    for (const Cmd& c : ops_) {
        switch (c.op) {
        case Op::Move:
            pen = c.p[0];
            out.push_back({{pen}, false});
            break;
        case Op::Line:
            open().points.push_back(c.p[0]);
            pen = c.p[0];
            break;
        case Op::Quad: {
            // Wang's bound: segments needed for a given flatness.
            const Vec2 dd = pen - c.p[0] * 2 + c.p[1];
            // The error shrinks with the square of n. With |dd| = 12 and tolerance 0.2, sqrt(3 /
            // 0.2) = 3.9 gives 4 segments; a straight, evenly spaced curve gives 1.
            const int n =
                std::clamp(static_cast<int>(std::ceil(std::sqrt(0.25f * dd.Length() / tolerance))), 1, 512);
            Contour& ct = open();
            // Starts at 1 because the contour already holds the pen position; the pen must stay
            // put until the loop ends, since each point is computed from it.
            for (int i = 1; i <= n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                ct.points.push_back(pen * (u * u) + c.p[0] * (2 * u * t) + c.p[1] * (t * t));
            }
            pen = c.p[1];
            break;
        }
        case Op::Cubic: {
            const Vec2 d1 = pen - c.p[0] * 2 + c.p[1], d2 = c.p[0] - c.p[1] * 2 + c.p[2];
            const float m = std::max(d1.Length(), d2.Length());
            const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * m / tolerance))), 1, 512);
            Contour& ct = open();
            for (int i = 1; i <= n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                ct.points.push_back(pen * (u * u * u) + c.p[0] * (3 * u * u * t) + c.p[1] * (3 * u * t * t) +
                                    c.p[2] * (t * t * t));
            }
            pen = c.p[2];
            break;
        }
        case Op::Close:
            if (!out.empty() && !out.back().closed) {
                // The first point is not repeated at the end, so users of a closed contour must
                // join back to front themselves.
                out.back().closed = true;
                pen = out.back().points.front();
            }
            break;
        }
    }
    // A lone move is no contour.
    std::erase_if(out, [](const Contour& ct) { return ct.points.size() < 2; });
    return out;
}

} // namespace art
