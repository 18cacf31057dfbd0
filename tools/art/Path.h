#pragma once
// Vector outline made of straight lines and quadratic/cubic Bezier curves, in any coordinate
// system; it is mapped to canvas pixels with an Affine and flattened into polylines there, so the
// flattening error is measured in pixels whatever the scale.

#include "tools/art/Geometry.h"

#include <vector>

namespace art {

class Path {
public:
    struct Contour {
        std::vector<Vec2> points;
        bool closed = false;
    };

    Path& MoveTo(Vec2 p);
    Path& LineTo(Vec2 p);
    Path& QuadTo(Vec2 c, Vec2 p);
    Path& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
    // Circular arc about centre from angle a0 to a1 (radians, y down so positive turns clockwise
    // on screen); starts with a line from the current point, or a move when there is none.
    Path& ArcTo(Vec2 centre, float radius, float a0, float a1);
    Path& Close();

    // Closed shapes, each a contour of its own; `clockwise` false reverses the direction (a hole
    // under the non-zero rule when the outer shape runs the other way).
    Path& AddPolygon(const std::vector<Vec2>& points);
    Path& AddCircle(Vec2 c, float r, bool clockwise = true);
    Path& AddEllipse(Vec2 c, float rx, float ry, bool clockwise = true);
    Path& AddRect(float x, float y, float w, float h);
    Path& AddRoundedRect(float x, float y, float w, float h, float r);
    Path& Append(const Path& other);

    Path Transformed(const Affine& m) const;
    bool Empty() const { return ops_.empty(); }

    // Polylines whose distance from the true curve stays under `tolerance`.
    std::vector<Contour> Flatten(float tolerance = 0.2f) const;

private:
    enum class Op { Move, Line, Quad, Cubic, Close };
    struct Cmd {
        Op op;
        Vec2 p[3];
    };

    std::vector<Cmd> ops_;
    Vec2 current_{};
    bool hasCurrent_ = false;
};

} // namespace art
