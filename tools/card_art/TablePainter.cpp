/*
 * Paints square table pictures pixel by pixel, as cloth in a two-colour palette or as wood with
 * its own built-in colours. Both painters map a pixel to u, v in 0..1, mix several layers of
 * lattice noise into its shade, and blend towards a rim colour with distance from the middle. The
 * seed drives the noise, and offsets added to it give the layers different patterns.
 */
#include "tools/card_art/TablePainter.h"

#include "tools/common/Random.h"

#include <algorithm>
#include <cmath>

namespace cardart {

using art::Color;

namespace {

// Value noise on a lattice that wraps every `period` cells, so the cloudiness tiles.
float ValueNoise(float x, float y, int period, unsigned seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // The second modulo is for negative cells, since % keeps the sign of its left operand: with
    // period 4, cell -1 gives -1 and then 3. Cell 4 wraps to 0.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    auto h = [&](int a, int b) { return tools::HashUnit(wrap(a), wrap(b), seed); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * sx;
    const float bottom = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

} // namespace

TablePainter::Palette TablePainter::Green() {
    return {Color::Hex(0x2F8A4C), Color::Hex(0x114A27)};
}

TablePainter::Palette TablePainter::Blue() {
    return {Color::Hex(0x2D6A9E), Color::Hex(0x0F2F52)};
}

TablePainter::Palette TablePainter::Wine() {
    return {Color::Hex(0x8E3344), Color::Hex(0x3C0E19)};
}

art::Canvas TablePainter::PaintWood(int size, unsigned seed) {
    art::Canvas c(size, size);
    const Color light = Color::Hex(0x8A5A36), dark = Color::Hex(0x4E2C17), rim = Color::Hex(0x2A160B);
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * inv, v = (static_cast<float>(y) + 0.5f) * inv;
            // Grain runs down the table; a slow wobble bends it, fine noise roughens each line.
            const float wobble =
                ValueNoise(u * 4, v * 2, 4, seed) * 2.2f + ValueNoise(u * 8, v * 3, 8, seed + 5);
            // Across the full width u * 38 makes 38 half waves, or 19 light and dark pairs; a
            // wobble of 1 shifts them by half a wave.
            const float rings = std::sin((u * 38.0f + wobble) * 3.14159f);
            const float streak = ValueNoise(u * 64, v * 4, 64, seed + 9);
            const float fine = ValueNoise(u * 512, v * 24, 512, seed + 13) - 0.5f;
            float t = 0.5f + 0.32f * rings + 0.28f * (streak - 0.5f) + 0.18f * fine;
            t = std::clamp(t, 0.0f, 1.0f);
            Color col = art::Mix(dark, light, t);
            const float dx = u - 0.5f, dy = v - 0.5f;
            // 0.7071 is the distance from the middle to a corner, so r is about 1 there. Halfway
            // along a side r * r is 0.5, which gives the rim colour a share of 0.45.
            const float r = std::sqrt(dx * dx + dy * dy) / 0.7071f;
            col = art::Mix(col, rim, std::clamp(r * r * 0.9f, 0.0f, 0.85f));
            c.At(x, y) = {col.r, col.g, col.b, 1.0f};
        }
    }
    return c;
}

art::Canvas TablePainter::Paint(const Palette& p, int size, unsigned seed) {
    art::Canvas c(size, size);
    // One generator serves the whole picture and is drawn from once per pixel, so changing the
    // loop order would change the grain.
    tools::Random grain(seed);
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * inv, v = (static_cast<float>(y) + 0.5f) * inv;
            // Cloudiness: three octaves of wrapping value noise.
            float cloud = 0, amp = 0.5f, norm = 0;
            int period = 6;
            for (int o = 0; o < 3; ++o) {
                cloud += amp * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                                          period, seed + static_cast<unsigned>(o) * 101u);
                norm += amp;
                amp *= 0.5f;
                period *= 2;
            }
            // The amplitudes 0.5, 0.25 and 0.125 sum to 0.875; dividing by that and subtracting
            // 0.5 centres the cloud on zero.
            cloud = cloud / norm - 0.5f;
            // Fibre grain: per-pixel noise, slightly stretched along the rows.
            const float fibre = grain.Signed() * 0.5f + (ValueNoise(u * 512, v * 128, 512, seed + 7) - 0.5f);
            // Vignette: light in the middle, darker towards the rim.
            const float dx = u - 0.5f, dy = v - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) / 0.7071f;
            const float vignette = std::clamp(r * r * 1.1f, 0.0f, 1.0f);
            Color col = art::Mix(p.centre, p.edge, vignette);
            // One factor scales the three channels, which changes the brightness but keeps the hue
            // until a channel clamps.
            const float k = 1.0f + cloud * 0.16f + fibre * 0.045f;
            col = {std::clamp(col.r * k, 0.0f, 1.0f), std::clamp(col.g * k, 0.0f, 1.0f),
                   std::clamp(col.b * k, 0.0f, 1.0f), 1.0f};
            c.At(x, y) = {col.r, col.g, col.b, 1.0f};
        }
    }
    return c;
}

} // namespace cardart
