#pragma once
// Straight (not premultiplied) RGBA colour with float channels in [0, 1].

#include <cstdint>

namespace art {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB, fully opaque unless alpha is given.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
    static constexpr Color White(float alpha = 1.0f) { return {1, 1, 1, alpha}; }
    static constexpr Color Black(float alpha = 1.0f) { return {0, 0, 0, alpha}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color Mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Towards white (t > 0) or towards black (t < 0), keeping alpha.
constexpr Color Shade(Color c, float t) {
    return t >= 0 ? Mix(c, Color::White(c.a), t) : Mix(c, Color::Black(c.a), -t);
}

} // namespace art
