#include "engine/Math.h"

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    float len = axis.Length();
    if (len <= 0) {
        return Identity();
    }
    axis = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::operator*(Vec3 v) const {
    // v' = q v q^-1, expanded.
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

QuatArc::QuatArc(Quat a, Quat b) : a_(a) {
    float d = Quat::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    b_ = b;
    linear_ = d > 0.9995f;
    if (linear_) {
        step_ = {b.x - a.x, b.y - a.y, b.z - a.z, b.w - a.w};
        // Equal parts (a turn to itself, or to its negative) make every step zero: a + 0 * t is the
        // same for every t in [0, 1], so the end is known now.
        const bool finite =
            std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(a.w);
        still_ = finite && a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
        if (still_) {
            end_ = Line(1.0f);
        }
        return;
    }
    theta_ = std::acos(std::clamp(d, -1.0f, 1.0f));
    sinTheta_ = std::sin(theta_);
}

Quat QuatArc::At(float t) const {
    t = Clamp01(t);
    if (linear_) {
        return still_ && t >= 0 && !std::signbit(t) ? end_ : Line(t);
    }
    const float wa = std::sin((1 - t) * theta_) / sinTheta_;
    const float wb = std::sin(t * theta_) / sinTheta_;
    const Quat& a = a_;
    const Quat& b = b_;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat QuatArc::Line(float t) const {
    const Quat& a = a_;
    return Quat{a.x + step_.x * t, a.y + step_.y * t, a.z + step_.z * t, a.w + step_.w * t}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return QuatArc(a, b).At(t);
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    float ex = std::fabs(sinX) >= 1 ? std::copysign(kPi / 2, sinX) : std::asin(sinX);
    float ey = std::atan2(2.0f * (w * y + x * z), 1 - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1 - 2.0f * (x * x + z * z));
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1};
    // Most things are not turned: the unturned rotation (with +0 parts) gives each axis back bit for
    // bit, so it is skipped.
    const bool unturned = r.w == 1 && r.x == 0 && r.y == 0 && r.z == 0 && !std::signbit(r.x) &&
                          !std::signbit(r.y) && !std::signbit(r.z);
    if (!unturned) {
        cx = r * cx;
        cy = r * cy;
        cz = r * cz;
    }
    cx = cx * s.x;
    cy = cy * s.y;
    cz = cz * s.z;
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Column c of the product is the columns of this one weighted by column c of `o`. The four rows
    // of a column are independent, so they can be worked out side by side; each sum keeps its order
    // (from 0, then k = 0..3) so the result is the same to the bit.
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        const float b0 = o.m[c * 4], b1 = o.m[c * 4 + 1], b2 = o.m[c * 4 + 2], b3 = o.m[c * 4 + 3];
        for (int row = 0; row < 4; ++row) {
            r.m[c * 4 + row] = 0.0f + m[row] * b0 + m[4 + row] * b1 + m[8 + row] * b2 + m[12 + row] * b3;
        }
    }
    return r;
}

Mat4 Mat4::AffineInverse() const {
    // Invert the 3x3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    if (std::fabs(det) < 1e-12f) {
        // A degenerate transform (scale 0) has no inverse; treat it as identity rather than make NaNs.
        r.m[12] = -m[12], r.m[13] = -m[13], r.m[14] = -m[14];
        return r;
    }
    float inv = 1.0f / det;
    r.m[0] = A * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[10] = (a * e - b * d) * inv;
    Vec3 t = r.TransformVector({m[12], m[13], m[14]});
    r.m[12] = -t.x, r.m[13] = -t.y, r.m[14] = -t.z;
    return r;
}

} // namespace engine
