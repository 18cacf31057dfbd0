#include "tools/art/SdfShapes.h"

#include <algorithm>
#include <cmath>

namespace art::sdf {

float Circle(Vec2 p, Vec2 centre, float r) {
    return (p - centre).Length() - r;
}

float RoundedBox(Vec2 p, Vec2 half, float r) {
    const Vec2 q{std::abs(p.x) - half.x + r, std::abs(p.y) - half.y + r};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Ellipse(Vec2 p, float rx, float ry) {
    // Distance in the stretched space, corrected by the gradient length: good near the edge,
    // which is all that anti-aliasing needs.
    const Vec2 q{p.x / rx, p.y / ry};
    const float k0 = q.Length();
    const float k1 = Vec2{p.x / (rx * rx), p.y / (ry * ry)}.Length();
    if (k1 <= 1e-9f) {
        return -std::min(rx, ry);
    }
    return k0 * (k0 - 1.0f) / k1;
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

float Rhombus(Vec2 p, float hw, float hh) {
    p = {std::abs(p.x), std::abs(p.y)};
    const Vec2 b{hw, hh};
    const Vec2 q = b - p * 2.0f;
    const float h = std::clamp((q.x * b.x - q.y * b.y) / Dot(b, b), -1.0f, 1.0f);
    const float d = (p - Vec2{b.x * 0.5f * (1 - h), b.y * 0.5f * (1 + h)}).Length();
    const float s = p.x * b.y + p.y * b.x - b.x * b.y;
    return s < 0 ? -d : d;
}

namespace {

// The heart is two round lobes above a lens: the lens is cut from two large circles, each
// touching the far lobe from inside, so the sides run smoothly into the point.
constexpr float kLobeX = 0.25f, kLobeR = 0.27f, kLobeY = -0.23f;
constexpr float kLensR = 0.7724f;
constexpr float kLensX = kLensR - kLobeR - kLobeX;

// A flared stem with concave sides for the spade and the club: from y = top (half width topHalf)
// down to y = 0.5 (half width 0.2).
float Stem(Vec2 p, float top, float topHalf) {
    constexpr float bottom = 0.5f, bottomHalf = 0.2f;
    // Circle through (topHalf, top) with a vertical tangent there and through (bottomHalf, bottom).
    const float dx = bottomHalf - topHalf, dy = bottom - top;
    const float rs = (dx * dx + dy * dy) / (2.0f * dx);
    const Vec2 c{topHalf + rs, top};
    const Vec2 q{std::abs(p.x), p.y};
    float d = rs - (q - c).Length();
    d = Intersect(d, q.y - bottom);
    d = Intersect(d, top - q.y);
    return d;
}

} // namespace

float Heart(Vec2 p) {
    const float lobes = Union(Circle(p, {-kLobeX, kLobeY}, kLobeR), Circle(p, {kLobeX, kLobeY}, kLobeR));
    float lens = Intersect(Circle(p, {kLensX, kLobeY}, kLensR), Circle(p, {-kLensX, kLobeY}, kLensR));
    lens = Intersect(lens, kLobeY - p.y);
    return Union(lobes, lens);
}

float Diamond(Vec2 p) {
    constexpr float hw = 0.39f, hh = 0.5f, sag = 0.035f;
    const float body = Rhombus(p, hw, hh);
    // Slightly hollow sides: each side is cut by a large circle lying outside it.
    const Vec2 q{std::abs(p.x), std::abs(p.y)};
    const Vec2 a{hw, 0}, b{0, hh};
    const Vec2 chord = b - a;
    const float len = chord.Length();
    const Vec2 n = Vec2{chord.y, -chord.x} / len; // outward normal of the first-quadrant side
    const float rc = (len * len / 4 + sag * sag) / (2 * sag);
    const Vec2 centre = (a + b) * 0.5f + n * (rc - sag);
    return Intersect(body, rc - (q - centre).Length());
}

float Spade(Vec2 p) {
    constexpr float s = 0.8f, cy = -0.1f;
    // An upside-down heart for the blade.
    const Vec2 q{p.x / s, -(p.y - cy) / s};
    const float blade = Heart(q) * s;
    return Union(blade, Stem(p, 0.12f, 0.035f));
}

float Club(Vec2 p) {
    constexpr float r = 0.235f;
    float d = Circle(p, {0, -0.265f}, r);
    d = Union(d, Circle(p, {-0.262f, 0.07f}, r));
    d = Union(d, Circle(p, {0.262f, 0.07f}, r));
    // Fill the gap where the three leaves meet.
    d = Union(d, Circle(p, {0, 0.0f}, 0.13f));
    return Union(d, Stem(p, 0.08f, 0.035f));
}

} // namespace art::sdf
