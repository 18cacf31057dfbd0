#pragma once
// Signed distance functions (negative inside) of basic shapes and of the four suit pips.
// The pips are drawn in a unit box: centred on the origin, 1 unit tall (y from -0.5 at the top to
// +0.5 at the bottom, y grows downwards like canvas rows) and about 1 unit wide.

#include "tools/art/Geometry.h"

namespace art::sdf {

float Circle(Vec2 p, Vec2 centre, float r);
// Box centred on the origin with half sizes `half` and corner radius r.
float RoundedBox(Vec2 p, Vec2 half, float r);
// Approximate distance to an ellipse with radii rx, ry centred on the origin (exact on the axes).
float Ellipse(Vec2 p, float rx, float ry);
// Distance to the segment a-b (a capsule when the radius is subtracted by the caller).
float Segment(Vec2 p, Vec2 a, Vec2 b);
// Rhombus with half diagonals hw (across) and hh (up/down).
float Rhombus(Vec2 p, float hw, float hh);

float Heart(Vec2 p);
float Diamond(Vec2 p);
float Club(Vec2 p);
float Spade(Vec2 p);

// Boolean operations on distances.
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
} // a without b

// Bounds that hold every pip, for rasterizing.
inline Box PipBounds() {
    return {-0.56f, -0.56f, 0.56f, 0.56f};
}

} // namespace art::sdf
