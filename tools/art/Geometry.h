#pragma once
// Plain 2D value types of the rasterizer. Canvas space is in pixels with y growing downwards;
// a pixel (x, y) covers the square [x, x+1) x [y, y+1), so its centre is at (x + 0.5, y + 0.5).

#include <algorithm>
#include <cmath>

namespace art {

constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Axis-aligned box, used for clipping the pixels a shape can touch.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Box Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
    Box Inflated(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    void Include(Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

// Affine map p -> (a*x + c*y + e, b*x + d*y + f).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Scale(float s) { return Scale(s, s); }
    static Affine Rotate(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o)(p) == this(o(p)): o runs first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }

    Affine Inverse() const {
        const float det = a * d - b * c;
        const float id = det != 0 ? 1.0f / det : 0.0f;
        const float na = d * id, nb = -b * id, nc = -c * id, nd = a * id;
        return {na, nb, nc, nd, -(na * e + nc * f), -(nb * e + nd * f)};
    }

    // Length scale of the map (geometric mean of the axis scales): turns local distances into pixels.
    float ScaleFactor() const { return std::sqrt(std::abs(a * d - b * c)); }
};

} // namespace art
