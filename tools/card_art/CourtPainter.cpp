/*
 * Paints a court card's picture in layers, each laid over the ones before, so the order of the
 * fills matters throughout. Draw lays the framed panel first, then the headgear picked by rank,
 * then the letter, and last the laurels with the suit pip. Headgear outlines are written in units
 * of their own width about a centre, with y growing downwards, and Place turns them into card
 * pixels; gradient ends and pip sizes are given in card pixels directly. The steps share only the
 * canvas, the inks and the font library.
 */
#include "tools/card_art/CourtPainter.h"

#include "tools/art/Path.h"
#include "tools/art/SdfShapes.h"
#include "tools/card_art/CardStyle.h"

#include <cmath>

namespace cardart {

using art::Affine;
using art::Color;
using art::Mask;
using art::Paint;
using art::Path;
using art::Rasterizer;
using art::Vec2;

namespace {

constexpr float kPanelX0 = 62, kPanelX1 = 188, kPanelY0 = 20, kPanelY1 = 330, kPanelRadius = 10;
constexpr float kCentreX = CardStyle::kWidth / 2.0f;

// Scales first, then moves. With centre (125, 80) and width 98, the point (0, -0.36) lands at
// about (125, 44.7).
Affine Place(Vec2 centre, float width) {
    return Affine::Translate(centre.x, centre.y) * Affine::Scale(width);
}

Paint GoldPaint(float y0, float y1) {
    return Paint::Linear(
        {0, y0}, {0, y1},
        {{0.0f, CardStyle::kGoldLight}, {0.45f, CardStyle::kGold}, {1.0f, CardStyle::kGoldDark}});
}

float PanelSdf(Vec2 p, float inset) {
    const Vec2 c{(kPanelX0 + kPanelX1) / 2, (kPanelY0 + kPanelY1) / 2};
    const Vec2 half{(kPanelX1 - kPanelX0) / 2 - inset, (kPanelY1 - kPanelY0) / 2 - inset};
    // Half size and corner radius shrink together, so nested outlines stay evenly spaced round the
    // corners. Inset 3.2 gives radius 6.8; past inset 9 the floor of 1 keeps the radius positive.
    return art::sdf::RoundedBox(p - c, half, std::max(kPanelRadius - inset, 1.0f));
}

Mask PanelMask(float inset) {
    return Rasterizer::FillSdf([inset](Vec2 p) { return PanelSdf(p, inset); }, Affine{},
                               {kPanelX0, kPanelY0, kPanelX1, kPanelY1});
}

bool IsDark(Color ink) {
    // The channels are summed unweighted, so an ink with a single channel at 0.5 or more counts as
    // light.
    return ink.r + ink.g + ink.b < 0.5f;
}

// The panel's ground: a pale wash of the suit's ink, a cool blue-grey for the dark suits.
Color Tint(Color ink, bool top) {
    // A near-black wash over white would come out plain grey, so dark inks borrow a fixed blue
    // instead.
    const Color wash = IsDark(ink) ? Color::Hex(0x3F5A99) : ink;
    return Mix(Color::White(), wash, top ? 0.06f : 0.15f);
}

// Colour of the cap and of the deep jewels.
Color Deep(Color ink) {
    return IsDark(ink) ? Color::Hex(0x262A36) : Shade(ink, -0.08f);
}

// Gold fill with a dark gold edge and a soft shadow under it.
void GoldShape(art::Canvas& c, const Path& shape, const Affine& m, float y0, float y1) {
    // The shadow goes down first and the stroke last, or the fill would cover the edge. y0 and y1
    // are card pixels, so callers convert them with m.Apply, and two shapes given the same pair
    // share one continuous gradient.
    const Mask fill = Rasterizer::FillPath(shape, m);
    c.Fill(fill.Translated(1, 2).Blurred(1), Color::Black(0.18f));
    c.Fill(fill, GoldPaint(y0, y1));
    c.Fill(Rasterizer::StrokePath(shape, 1.1f, m), CardStyle::kGoldDark);
}

void Jewel(art::Canvas& c, Vec2 at, float r, Color color) {
    const auto disc = [](Vec2 p) { return p.Length() - 1.0f; };
    const Affine m = Place(at, r);
    // The dark disc comes first; only the part reaching past the coloured disc stays visible, as a
    // rim.
    c.Fill(Rasterizer::FillSdf(disc, m, {-1, -1, 1, 1}, 0.9f), CardStyle::kGoldDark);
    c.Fill(Rasterizer::FillSdf(disc, m, {-1, -1, 1, 1}),
           Paint::Radial(at - Vec2{r * 0.35f, r * 0.35f}, r * 1.4f, {{0, Shade(color, 0.45f)}, {1, color}}));
    // The highlight sits about 0.53 r up and left of the centre with radius 0.28 r, so it ends
    // near 0.81 r, inside the stone.
    c.Fill(Rasterizer::FillSdf(disc, Place(at - Vec2{r * 0.35f, r * 0.4f}, r * 0.28f), {-1, -1, 1, 1}),
           Color::White(0.85f));
}

void Pearl(art::Canvas& c, Vec2 at, float r) {
    Jewel(c, at, r, Color::Hex(0xF4EFE6));
}

} // namespace

void CourtPainter::Draw(art::Canvas& c, int rank, Suit suit) {
    DrawPanel(c, suit);
    const Vec2 headgear{kCentreX, 80};
    switch (rank) {
    case kKing:
        DrawCrown(c, headgear, 98, suit);
        break;
    case kQueen:
        DrawTiara(c, headgear, 100, suit);
        break;
    default:
        // Any rank other than king or queen gets the cap, so callers must pass court ranks only.
        DrawCap(c, headgear, 96, suit);
        break;
    }
    DrawLetter(c, rank, suit, {kCentreX, 184});
    DrawLaurels(c, {kCentreX, 278}, suit);
}

void CourtPainter::DrawPanel(art::Canvas& c, Suit suit) {
    const Color ink = inks_.Of(suit);
    const Mask panel = PanelMask(0);
    c.Fill(panel.Translated(0, 2).Blurred(2), Color::Black(0.12f));
    c.Fill(panel, Paint::Linear({0, kPanelY0}, {0, kPanelY1}, {{0, Tint(ink, true)}, {1, Tint(ink, false)}}));
    // Diagonal lattice, drawn as a paint so it is clipped by the panel for free.
    const Color line = ink.WithAlpha(0.10f);
    // Lines run where x + y or x - y is a multiple of 11. The inner function gives the distance to
    // the nearest multiple, with floor keeping it right for negative x - y, and 0.7071 turns that
    // into distance across the diagonal. At (14, 0) both sums are 3 off, so d is about 2.1 and
    // nothing is drawn; within 0.1 of a line the full alpha applies.
    const Paint lattice = Paint::Custom([line](Vec2 p) {
        constexpr float spacing = 11.0f;
        auto dist = [](float v) {
            const float f = v / spacing - std::floor(v / spacing);
            return std::min(f, 1 - f) * spacing;
        };
        const float d = std::min(dist(p.x + p.y), dist(p.x - p.y)) * 0.7071f;
        return line.WithAlpha(line.a * std::clamp(1.1f - d, 0.0f, 1.0f));
    });
    // Starting 6 pixels in, the lattice ends beneath the suit-coloured line, which covers 5 to
    // 6.3, so no gap shows between them.
    c.Fill(PanelMask(6), lattice);
    // Frame: a gold band on the edge, a thin line of the suit colour inside it.
    c.Fill(panel.Subtract(PanelMask(3.2f)), GoldPaint(kPanelY0, kPanelY1));
    // Painted over the gold band, this leaves gold visible from 0.8 to 3.2 pixels in.
    c.Fill(panel.Subtract(PanelMask(0.8f)), CardStyle::kGoldDark);
    c.Fill(PanelMask(5.0f).Subtract(PanelMask(6.3f)), ink.WithAlpha(0.8f));
    // Corner ornaments of the frame.
    for (const Vec2 p : {Vec2{kPanelX0 + 12, kPanelY0 + 12}, Vec2{kPanelX1 - 12, kPanelY0 + 12},
                         Vec2{kPanelX0 + 12, kPanelY1 - 12}, Vec2{kPanelX1 - 12, kPanelY1 - 12}}) {
        c.Fill(PipMask(Suit::Diamonds, p, 11), CardStyle::kGold);
    }
}

void CourtPainter::DrawCrown(art::Canvas& c, Vec2 centre, float width, Suit suit) {
    const Color ink = inks_.Of(suit);
    const Affine m = Place(centre, width);
    // Five points with curved dips between them, above a band.
    const Vec2 tips[5] = {{-0.48f, -0.16f}, {-0.25f, -0.27f}, {0, -0.36f}, {0.25f, -0.27f}, {0.48f, -0.16f}};
    Path body;
    body.MoveTo({-0.42f, 0.2f}).LineTo(tips[0]);
    for (int i = 0; i < 4; ++i) {
        // The dip is a control point, not a point on the curve. Between the first two tips the
        // curve's midpoint is at y = -0.0825, well above 0.05.
        const Vec2 dip{(tips[i].x + tips[i + 1].x) / 2, 0.05f};
        body.QuadTo(dip, tips[i + 1]);
    }
    body.LineTo({0.42f, 0.2f}).Close();
    const float y0 = m.Apply({0, -0.45f}).y, y1 = m.Apply({0, 0.36f}).y;
    GoldShape(c, body, m, y0, y1);
    // Velvet cap showing between the points.
    Path velvet;
    velvet.MoveTo({-0.36f, 0.16f}).QuadTo({0, -0.3f}, {0.36f, 0.16f}).Close();
    // Clipping to the body keeps the velvet inside the gold silhouette if either curve is changed.
    const Mask v = Rasterizer::FillPath(velvet, m).Intersect(Rasterizer::FillPath(body, m));
    c.Fill(v, Deep(ink).WithAlpha(0.85f));
    c.Fill(Rasterizer::StrokePath(velvet, 1.0f, m).Intersect(Rasterizer::FillPath(body, m)),
           CardStyle::kGoldDark);
    Path band;
    band.AddRoundedRect(-0.46f, 0.14f, 0.92f, 0.2f, 0.05f);
    // Drawn after the velvet because the band's top at 0.14 hides the velvet's straight base at
    // 0.16. Reusing y0 and y1 carries the body's gradient on through the band.
    GoldShape(c, band, m, y0, y1);
    // Balls on the points, jewels on the band, the suit pip on top.
    for (int i = 0; i < 5; ++i) {
        Pearl(c, m.Apply(tips[i] + Vec2{0, -0.035f}), width * (i == 2 ? 0.06f : 0.048f));
    }
    c.Fill(PipMask(suit, m.Apply({0, -0.5f}), width * 0.16f), ink);
    Jewel(c, m.Apply({0, 0.24f}), width * 0.06f, Deep(ink));
    Jewel(c, m.Apply({-0.27f, 0.24f}), width * 0.04f, Color::Hex(0x2E7D32));
    Jewel(c, m.Apply({0.27f, 0.24f}), width * 0.04f, Color::Hex(0x1565C0));
}

void CourtPainter::DrawTiara(art::Canvas& c, Vec2 centre, float width, Suit suit) {
    const Color ink = inks_.Of(suit);
    const Affine m = Place(centre, width);
    // A row of rounded arches rising to a tall pointed centre, on a gently curved band.
    Path body;
    body.MoveTo({-0.5f, 0.16f});
    body.QuadTo({-0.47f, -0.08f}, {-0.33f, -0.04f});
    body.QuadTo({-0.27f, -0.2f}, {-0.13f, -0.1f});
    body.CubicTo({-0.08f, -0.2f}, {-0.05f, -0.3f}, {0, -0.42f});
    body.CubicTo({0.05f, -0.3f}, {0.08f, -0.2f}, {0.13f, -0.1f});
    body.QuadTo({0.27f, -0.2f}, {0.33f, -0.04f});
    body.QuadTo({0.47f, -0.08f}, {0.5f, 0.16f});
    // The return edge sags to y = 0.23 in the middle; the row of pearls below is computed to
    // follow it.
    body.QuadTo({0, 0.3f}, {-0.5f, 0.16f});
    body.Close();
    const float y0 = m.Apply({0, -0.45f}).y, y1 = m.Apply({0, 0.3f}).y;
    GoldShape(c, body, m, y0, y1);
    // Openwork: three windows in the arches show the panel behind.
    Path windows;
    windows.AddEllipse({-0.27f, 0.02f}, 0.055f, 0.05f);
    windows.AddEllipse({0.27f, 0.02f}, 0.055f, 0.05f);
    // The windows are painted with the panel's top tint, not cut out, so they follow the panel
    // colour only through Tint.
    c.Fill(Rasterizer::FillPath(windows, m), Tint(ink, true));
    c.Fill(Rasterizer::StrokePath(windows, 1.0f, m), CardStyle::kGoldDark);
    // Pearls along the band and on each arch.
    for (int i = -4; i <= 4; ++i) {
        const float x = static_cast<float>(i) * 0.105f;
        const float t = x / 0.5f;
        // This parabola is the body's lower edge moved down by 0.01: y is 0.24 at the centre and
        // about 0.19 at x = 0.42. Change it together with that edge's control point.
        Pearl(c, m.Apply({x, 0.17f + 0.07f * (1 - t * t)}), width * 0.028f);
    }
    Pearl(c, m.Apply({-0.33f, -0.08f}), width * 0.04f);
    Pearl(c, m.Apply({0.33f, -0.08f}), width * 0.04f);
    Pearl(c, m.Apply({-0.13f, -0.15f}), width * 0.04f);
    Pearl(c, m.Apply({0.13f, -0.15f}), width * 0.04f);
    Pearl(c, m.Apply({0, -0.46f}), width * 0.045f);
    // The suit pip as the great jewel of the centre.
    const Vec2 gem = m.Apply({0, -0.1f});
    // Three pips of shrinking size make a rim, a stone and a glint. The gem point is already in
    // card pixels, so the glint's offset is scaled by width.
    c.Fill(PipMask(suit, gem, width * 0.2f), CardStyle::kGoldDark);
    c.Fill(PipMask(suit, gem, width * 0.17f), Deep(ink));
    c.Fill(PipMask(suit, gem - Vec2{width * 0.02f, width * 0.025f}, width * 0.06f), Color::White(0.5f));
}

void CourtPainter::DrawCap(art::Canvas& c, Vec2 centre, float width, Suit suit) {
    const Color ink = inks_.Of(suit);
    const Affine m = Place(centre, width);
    // A soft beret worn at a slant, a gold band with jewels, and a long plume over the top.
    Path beret;
    beret.MoveTo({-0.46f, 0.12f})
        .CubicTo({-0.56f, -0.12f}, {-0.24f, -0.34f}, {0.08f, -0.3f})
        .CubicTo({0.4f, -0.27f}, {0.56f, -0.08f}, {0.46f, 0.12f})
        .Close();
    const Mask beretMask = Rasterizer::FillPath(beret, m);
    c.Fill(beretMask.Translated(1, 2).Blurred(1), Color::Black(0.18f));
    c.Fill(beretMask, Paint::Radial(m.Apply({-0.1f, -0.18f}), width * 0.55f,
                                    {{0, Shade(Deep(ink), 0.3f)}, {1, Shade(Deep(ink), -0.15f)}}));
    Path folds;
    folds.MoveTo({-0.3f, 0.08f}).QuadTo({-0.3f, -0.12f}, {-0.12f, -0.22f});
    folds.MoveTo({0.02f, 0.08f}).QuadTo({0.05f, -0.1f}, {0.2f, -0.2f});
    // The folds are open strokes, clipped so that they cannot run off the beret.
    c.Fill(Rasterizer::StrokePath(folds, 1.1f, m).Intersect(beretMask), Color::Black(0.3f));
    c.Fill(Rasterizer::StrokePath(beret, 1.0f, m), Color::Black(0.45f));

    // Plume: a curved feather from the band up over the right of the beret.
    const Vec2 base{0.3f, 0.06f}, tip{-0.05f, -0.52f};
    Path plume;
    plume.MoveTo(base)
        .CubicTo({0.62f, -0.1f}, {0.45f, -0.5f}, tip)
        .CubicTo({0.28f, -0.36f}, {0.36f, -0.12f}, base)
        .Close();
    const Mask plumeMask = Rasterizer::FillPath(plume, m);
    const Color tint = Shade(Mix(ink, Color::Hex(0x8090B0), 0.4f), 0.65f);
    c.Fill(plumeMask.Translated(1, 2).Blurred(1), Color::Black(0.15f));
    c.Fill(plumeMask, Paint::Linear(m.Apply(tip), m.Apply(base), {{0, Color::White()}, {1, tint}}));
    Path spine;
    spine.MoveTo(base).CubicTo({0.46f, -0.12f}, {0.36f, -0.42f}, tip);
    Path barbs;
    for (int i = 1; i <= 5; ++i) {
        const float t = static_cast<float>(i) / 6.0f, u = 1 - t;
        // Evaluates the spine's cubic by hand, so its two control points must match those given to
        // the spine. For i = 3, t is 0.5 and the barbs start near (0.34, -0.26). Dividing by 6
        // leaves both ends of the feather bare.
        const Vec2 p = base * (u * u * u) + Vec2{0.46f, -0.12f} * (3 * u * u * t) +
                       Vec2{0.36f, -0.42f} * (3 * u * t * t) + tip * (t * t * t);
        barbs.MoveTo(p).LineTo(p + Vec2{-0.09f, 0.02f});
        barbs.MoveTo(p).LineTo(p + Vec2{0.07f, 0.05f});
    }
    // Barbs have fixed lengths and may overrun the narrow feather, so the mask trims them.
    c.Fill(Rasterizer::StrokePath(barbs, 0.8f, m).Intersect(plumeMask), Color::Hex(0x9BA3B3, 0.8f));
    c.Fill(Rasterizer::StrokePath(plume, 0.9f, m), Color::Hex(0x8A8F9C));
    c.Fill(Rasterizer::StrokePath(spine, 1.3f, m), CardStyle::kGoldDark);

    Path band;
    band.AddRoundedRect(-0.48f, 0.06f, 0.96f, 0.18f, 0.09f);
    // The band comes after the beret and plume to cover the beret's lower edge and meet the foot
    // of the plume.
    GoldShape(c, band, m, m.Apply({0, 0.04f}).y, m.Apply({0, 0.26f}).y);
    for (int i = -3; i <= 3; ++i) {
        // The middle place is left free for the suit pip.
        if (i != 0) {
            Pearl(c, m.Apply({static_cast<float>(i) * 0.12f, 0.15f}), width * 0.026f);
        }
    }
    c.Fill(PipMask(suit, m.Apply({0, 0.15f}), width * 0.16f), Deep(ink));
}

void CourtPainter::DrawLetter(art::Canvas& c, int rank, Suit suit, Vec2 centre) {
    const Color ink = inks_.Of(suit);
    const art::Font& font = fonts_.Get("DejaVuSerif-Bold.ttf", 132);
    const Mask glyph = font.RenderCentred(RankLabel(rank), centre.x, centre.y);
    const Mask rim = glyph.Dilated(3.0f);
    c.Fill(rim.Translated(2, 3).Blurred(2), Color::Black(0.22f));
    // The gradient follows the rim's own bounds, so J, Q and K each get the full range of gold.
    c.Fill(rim, GoldPaint(static_cast<float>(rim.Y()), static_cast<float>(rim.Y() + rim.Height())));
    // Only the ring just outside the glyph is darkened, separating the letter from its gold rim.
    c.Fill(glyph.Dilated(0.6f).Subtract(glyph), CardStyle::kGoldDark);
    c.Fill(glyph, Paint::Linear({0, static_cast<float>(glyph.Y())},
                                {0, static_cast<float>(glyph.Y() + glyph.Height())},
                                {{0, Shade(ink, 0.18f)}, {1, Shade(ink, -0.25f)}}));
}

void CourtPainter::DrawLaurels(art::Canvas& c, Vec2 centre, Suit suit) {
    const Color ink = inks_.Of(suit);
    const Color leaf = Color::Hex(0x6E8B3D);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        // Stem: an arc from under the pip outwards and up.
        Path stem;
        // Multiplying x offsets by s mirrors the sprig. With centre (125, 278), the right stem
        // runs from (139, 300) to (175, 264).
        const Vec2 a = centre + Vec2{s * 14, 22}, b = centre + Vec2{s * 50, -14};
        const Vec2 ctrl = centre + Vec2{s * 48, 20};
        stem.MoveTo(a).QuadTo(ctrl, b);
        c.Fill(Rasterizer::StrokePath(stem, 1.6f, {}), CardStyle::kGoldDark);
        for (int i = 0; i < 5; ++i) {
            // t runs from 0.15 to 0.87, keeping leaves off both stem ends.
            const float t = 0.15f + 0.18f * static_cast<float>(i);
            const float u = 1 - t;
            const Vec2 p = a * (u * u) + ctrl * (2 * u * t) + b * (t * t);
            // This is the curve's derivative; only its direction matters, as atan2 ignores length.
            const Vec2 tangent = (ctrl - a) * (2 * u) + (b - ctrl) * (2 * t);
            const float angle = std::atan2(tangent.y, tangent.x);
            for (int k = -1; k <= 1; k += 2) {
                // Leaves fork 0.75 radians to either side of the stem. The factor s makes the same
                // k give the mirrored leaf on the other sprig, so overlaps mirror too.
                const float la = angle + static_cast<float>(k) * 0.75f * s;
                const Affine lm = Affine::Translate(p.x, p.y) * Affine::Rotate(la);
                Path l;
                // In pixels, since lm does not scale: 11 long and about 4 wide, as the curves
                // reach only half way to their control points.
                l.MoveTo({0, 0}).QuadTo({5, -4}, {11, 0}).QuadTo({5, 4}, {0, 0}).Close();
                // The gradient runs straight down the card whatever the leaf's angle, so the light
                // stays consistent.
                c.Fill(Rasterizer::FillPath(l, lm),
                       Paint::Linear(p, p + Vec2{0, 8}, {{0, Shade(leaf, 0.2f)}, {1, leaf}}));
            }
        }
    }
    const Mask pip = PipMask(suit, centre, 44);
    c.Fill(pip.Dilated(2.5f), GoldPaint(centre.y - 24, centre.y + 24));
    c.Fill(pip, ink);
}

} // namespace cardart
