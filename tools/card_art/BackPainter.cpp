/*
 * Paints a card back as a stack of layers on a blank card. Each layer is a coverage mask filled
 * with a palette colour or a gradient, and later layers cover earlier ones, so the order of the
 * fills matters. Field, lattice and frame come first, then the corners, and finally the medallion
 * with its pips and the diamonds around it. Positions are derived from the card's centre or
 * mirrored across it, and sizes are in canvas pixels.
 */
#include "tools/card_art/BackPainter.h"

#include "tools/art/Rasterizer.h"
#include "tools/art/SdfShapes.h"
#include "tools/card_art/CardFacePainter.h"
#include "tools/card_art/CardStyle.h"
#include "tools/card_art/Suit.h"

#include <cmath>

namespace cardart {

using art::Affine;
using art::Color;
using art::Mask;
using art::Rasterizer;
using art::Vec2;

namespace {

constexpr float W = CardStyle::kWidth;
constexpr float H = CardStyle::kHeight;
constexpr Vec2 kCentre{W / 2, H / 2};

// Rounded rectangle lying the given distance inside the card's edges; the radius is used as given
// and does not shrink with the inset.
Mask Inset(float inset, float radius) {
    return Rasterizer::FillSdf(
        [=](Vec2 p) {
            return art::sdf::RoundedBox(p - kCentre, {W / 2 - inset, H / 2 - inset}, radius);
        },
        Affine{}, {0, 0, W, H});
}

Mask Ring(float inset, float radius, float width) {
    return Inset(inset, radius).Subtract(Inset(inset + width, radius));
}

} // namespace

BackPainter::Palette BackPainter::Blue() {
    return {Color::Hex(0x2B5BB5), Color::Hex(0x0E2352), Color::Hex(0x9CC0FF, 0.55f), Color::Hex(0xE8D08A)};
}

BackPainter::Palette BackPainter::Red() {
    return {Color::Hex(0xC0392B), Color::Hex(0x5C0E12), Color::Hex(0xFFB4A8, 0.5f), Color::Hex(0xF0D89A)};
}

BackPainter::Palette BackPainter::Green() {
    return {Color::Hex(0x2E8B57), Color::Hex(0x0B3B22), Color::Hex(0xB4F0C8, 0.5f), Color::Hex(0xEAD28E)};
}

BackPainter::Palette BackPainter::Purple() {
    return {Color::Hex(0x7B52B8), Color::Hex(0x2A1248), Color::Hex(0xD8C2FF, 0.5f), Color::Hex(0xF0D79A)};
}

BackPainter::Palette BackPainter::Black() {
    return {Color::Hex(0x3C3C42), Color::Hex(0x0E0E12), Color::Hex(0xD9B65A, 0.45f), Color::Hex(0xE2BE5C)};
}

BackPainter::Palette BackPainter::Teal() {
    return {Color::Hex(0x1E9AA0), Color::Hex(0x073A3F), Color::Hex(0xA8F2F0, 0.5f), Color::Hex(0xF4E2A6)};
}

art::Canvas BackPainter::Paint(const Palette& pal) {
    art::Canvas c = CardFacePainter::BlankCard();
    constexpr float fieldInset = 10, fieldRadius = 9;
    const Mask field = Inset(fieldInset, fieldRadius);
    // The gradient's radius exceeds half the height, so straight above the centre even the card's
    // edge would be only 0.5 / 0.62, about 81%, of the way to the deep colour.
    c.Fill(field, art::Paint::Radial(kCentre, H * 0.62f, {{0, pal.light}, {1, pal.deep}}));

    // Lattice of diagonals with a small diamond at every crossing.
    const Color line = pal.line;
    const art::Paint lattice = art::Paint::Custom([line](Vec2 p) {
        constexpr float spacing = 14.0f;
        const Vec2 q = p - kCentre; // centred, so the pattern is symmetric
        // Distance to the nearest multiple of spacing, the same for v and -v: both 17 and -3 give
        // 3. This evenness is what makes the pattern mirror about the centre.
        auto dist = [](float v) {
            const float f = v / spacing - std::floor(v / spacing);
            return std::min(f, 1 - f) * spacing;
        };
        // u and v are constant along the two diagonal directions. One pixel across a line changes
        // them by 1.414, so 0.7071 converts back to pixels and the lines lie about 9.9 pixels
        // apart.
        const float u = q.x + q.y, v = q.x - q.y;
        const float d = std::min(dist(u), dist(v)) * 0.7071f;
        const float lineCov = std::clamp(0.9f - d, 0.0f, 1.0f);
        // |x + y| + |x - y| is twice the larger of |x| and |y|, so the mark has level and upright
        // sides and fades out about 1.56 pixels from the crossing.
        const float dot = std::clamp(2.2f - (dist(u) + dist(v)) * 0.7071f, 0.0f, 1.0f);
        // Taking the larger value, not the sum, lets the mark replace the lines at a crossing
        // without exceeding the line colour's own alpha.
        return line.WithAlpha(line.a * std::max(lineCov * 0.8f, dot));
    });
    c.Fill(Inset(fieldInset + 9, fieldRadius), lattice);

    // Double frame with a plain band between the lines.
    c.Fill(Ring(fieldInset + 4, fieldRadius - 2, 1.6f), pal.accent);
    // Starts at 15.6, where the 1.6 wide outer line at 14 ends, and stops at 19, where the lattice
    // and the inner line begin.
    c.Fill(Inset(fieldInset + 5.6f, 7).Subtract(Inset(fieldInset + 9, 6)), pal.deep.WithAlpha(0.7f));
    c.Fill(Ring(fieldInset + 9, 6, 1.0f), pal.accent.WithAlpha(0.8f));

    // Corner ornaments: a small fan of three pips in each corner, turned towards the centre.
    const float ox = fieldInset + 22, oy = fieldInset + 22;
    for (int cx = 0; cx < 2; ++cx) {
        for (int cy = 0; cy < 2; ++cy) {
            const Vec2 at{cx == 0 ? ox : W - ox, cy == 0 ? oy : H - oy};
            // Direction to the card's centre less a quarter turn, which lays the diamond's long
            // upright axis along the line to the centre.
            const float angle = std::atan2(kCentre.y - at.y, kCentre.x - at.x) - art::kPi / 2;
            // A unit circle, so the scale of 12 is its radius in pixels, while the outline width
            // stays in pixels whatever the scale.
            const auto disc = [](Vec2 p) { return p.Length() - 1.0f; };
            c.Fill(
                Rasterizer::FillSdf(disc, Affine::Translate(at.x, at.y) * Affine::Scale(12), {-1, -1, 1, 1}),
                pal.deep);
            c.Fill(Rasterizer::OutlineSdf(disc, Affine::Translate(at.x, at.y) * Affine::Scale(12),
                                          {-1, -1, 1, 1}, 1.4f),
                   pal.accent);
            c.Fill(
                Rasterizer::FillSdf(art::sdf::Diamond,
                                    Affine::Translate(at.x, at.y) * Affine::Rotate(angle) * Affine::Scale(14),
                                    art::sdf::PipBounds()),
                pal.accent);
        }
    }

    // Central medallion: rings and four suit pips around a star.
    const auto disc = [](Vec2 p) { return p.Length() - 1.0f; };
    const Affine med = Affine::Translate(kCentre.x, kCentre.y);
    const Mask outer = Rasterizer::FillSdf(disc, med * Affine::Scale(58), {-1, -1, 1, 1});
    // The shadow must go down before the disc, which then hides all but the soft rim that spills
    // out.
    c.Fill(outer.Translated(0, 2).Blurred(3), Color::Black(0.35f));
    c.Fill(outer, art::Paint::Radial(kCentre, 58, {{0, pal.light}, {1, pal.deep}}));
    c.Fill(Rasterizer::OutlineSdf(disc, med * Affine::Scale(58), {-1, -1, 1, 1}, 2.2f), pal.accent);
    c.Fill(Rasterizer::OutlineSdf(disc, med * Affine::Scale(52), {-1, -1, 1, 1}, 1.0f),
           pal.accent.WithAlpha(0.7f));
    // A ring of small dots between the two lines of the rim.
    for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) * art::kPi * 2 / 32;
        // A radius of 46 sets the dots inside the 52 pixel line, about 9 pixels apart.
        const Vec2 p = kCentre + Vec2{std::cos(a), std::sin(a)} * 46.0f;
        c.Fill(Rasterizer::FillSdf(disc, Affine::Translate(p.x, p.y) * Affine::Scale(1.6f), {-1, -1, 1, 1}),
               pal.accent.WithAlpha(0.8f));
    }
    // Four-pointed star in the middle.
    const auto star = [](Vec2 p) {
        const float a = std::abs(p.x), b = std::abs(p.y);
        // Two thin rhombi crossed.
        return std::min(art::sdf::Rhombus({a, b}, 0.28f, 1.0f), art::sdf::Rhombus({a, b}, 1.0f, 0.28f));
    };
    c.Fill(Rasterizer::FillSdf(star, med * Affine::Scale(13), {-1.1f, -1.1f, 1.1f, 1.1f}), pal.accent);
    const Suit order[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int i = 0; i < 4; ++i) {
        // Starts at the top and, with y down, goes clockwise: spades top, hearts right, clubs
        // bottom, diamonds left.
        const float a = -art::kPi / 2 + static_cast<float>(i) * art::kPi / 2;
        const Vec2 p = kCentre + Vec2{std::cos(a), std::sin(a)} * 28.0f;
        // The extra quarter turn cancels the starting angle, so the top pip stands upright and
        // each pip's top faces outwards. At 22 tall and 28 out they span 17 to 39 pixels, between
        // the star and the dots.
        const Affine m = Affine::Translate(p.x, p.y) * Affine::Rotate(a + art::kPi / 2) * Affine::Scale(22);
        c.Fill(Rasterizer::FillSdf(PipSdf(order[i]), m, art::sdf::PipBounds()), pal.accent);
    }
    // Diamonds above and below the medallion carry the frame's line through it.
    for (int s = -1; s <= 1; s += 2) {
        // Each pass draws one diamond on the vertical axis and one on the horizontal. The upright
        // one is 30 tall at 86 and spans 71 to 101 pixels from the centre.
        const Vec2 p = kCentre + Vec2{0, static_cast<float>(s) * 86.0f};
        c.Fill(Rasterizer::FillSdf(art::sdf::Diamond, Affine::Translate(p.x, p.y) * Affine::Scale(30),
                                   art::sdf::PipBounds()),
               pal.accent.WithAlpha(0.9f));
        // The sideways one, turned by a quarter, is 22 long at 82, so it also begins 71 pixels out
        // and leaves the same gap to the medallion.
        const Vec2 q = kCentre + Vec2{static_cast<float>(s) * 82.0f, 0};
        c.Fill(Rasterizer::FillSdf(art::sdf::Diamond,
                                   Affine::Translate(q.x, q.y) * Affine::Rotate(art::kPi / 2) *
                                       Affine::Scale(22),
                                   art::sdf::PipBounds()),
               pal.accent.WithAlpha(0.9f));
    }
    return c;
}

} // namespace cardart
