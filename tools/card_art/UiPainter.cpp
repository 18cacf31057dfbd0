/*
 * Draws the interface sprites and puts them into an atlas under fixed names. Shapes start as
 * coverage masks made from distance functions, paths or font glyphs; the masks are joined, cut or
 * shifted, then filled onto a canvas from the lowest layer up. AddAll adds the badges and icons
 * first, then one of two sets of backgrounds. The two sets share their names, so an atlas gets one
 * or the other.
 */
#include "tools/card_art/UiPainter.h"

#include "tools/art/Path.h"
#include "tools/art/Rasterizer.h"
#include "tools/art/SdfShapes.h"
#include "tools/card_art/Suit.h"

#include <cmath>

namespace cardart {

using art::Affine;
using art::Canvas;
using art::Color;
using art::Mask;
using art::Paint;
using art::Path;
using art::Rasterizer;
using art::Vec2;
using nlohmann::ordered_json;

namespace {

constexpr int kIcon = 128;
constexpr float kMid = kIcon / 2.0f;
const Color kWhite = Color::White();
const Color kAccent = Color::Hex(0x43A047);

// Describes a unit circle in its own space and lets the matrix scale it to r and move it to c. The
// bounds are in that unit space too, so they stay at -1..1 whatever the radius.
Mask Disc(Vec2 c, float r) {
    return Rasterizer::FillSdf([](Vec2 p) { return p.Length() - 1.0f; },
                               Affine::Translate(c.x, c.y) * Affine::Scale(r), {-1, -1, 1, 1});
}

// Takes the top-left corner and the size, while the distance function wants an offset from the
// centre and half extents. A radius of half the height gives a pill, as with 94 and 47 in the mint
// button.
Mask Box(float x, float y, float w, float h, float r) {
    const Vec2 c{x + w / 2, y + h / 2};
    return Rasterizer::FillSdf(
        [=](Vec2 p) {
            return art::sdf::RoundedBox(p - c, {w / 2, h / 2}, r);
        },
        Affine{}, {x, y, x + w, y + h});
}

Mask Line(std::initializer_list<Vec2> points, float width) {
    Path p;
    bool first = true;
    for (Vec2 v : points) {
        if (first) {
            p.MoveTo(v);
            first = false;
        } else {
            p.LineTo(v);
        }
    }
    return Rasterizer::StrokePath(p, width);
}

// A filled polygon with its corners rounded by a stroke of its own outline.
Mask RoundedPolygon(const std::vector<Vec2>& points, float round, const Affine& m = {}) {
    Path p;
    p.AddPolygon(points);
    // The stroke straddles the outline, so the shape grows by round / 2 on each side; with 8, the
    // arrow's tip at x = 112 reaches about 116.
    return Rasterizer::FillPath(p, m).Union(Rasterizer::StrokePath(p, round, m));
}

// Wraps the four border widths, in pixels from each edge, in the metadata passed along with a
// sprite. A border must take in the whole corner, or the corner would be stretched with the
// middle.
ordered_json Slice(int l, int t, int r, int b) {
    return {{"slice", {{"l", l}, {"t", t}, {"r", r}, {"b", b}}}};
}

Canvas Icon(const Mask& shape) {
    Canvas c(kIcon, kIcon);
    c.Fill(shape, kWhite);
    return c;
}

Canvas Gear() {
    const auto gear = [](Vec2 p) {
        float d = p.Length() - 36.0f;
        for (int k = 0; k < 8; ++k) {
            // Turning the sample point back by k * 45 degrees equals turning the tooth forward, so
            // one box serves for eight teeth. A tooth spans 32 to 56 from the centre and so
            // overlaps the disc of radius 36.
            const Affine r = Affine::Rotate(-static_cast<float>(k) * art::kPi / 4);
            const Vec2 q = r.Apply(p);
            d = art::sdf::Union(d, art::sdf::RoundedBox(q - Vec2{0, -44}, {9.5f, 12}, 3.5f));
        }
        return art::sdf::Subtract(d, p.Length() - 16.0f);
    };
    return Icon(Rasterizer::FillSdf(gear, Affine::Translate(kMid, kMid), {-60, -60, 60, 60}));
}

Canvas Stats() {
    // The three bars stand on the same y: 64 + 44, 40 + 68 and 18 + 90 are each 108, 4 px above
    // the base line.
    Mask m = Box(22, 64, 22, 44, 5).Union(Box(53, 40, 22, 68, 5)).Union(Box(84, 18, 22, 90, 5));
    return Icon(m.Union(Box(12, 112, 104, 7, 3.5f)));
}

Canvas Scores() {
    Path sheet;
    sheet.AddRoundedRect(26, 22, 76, 94, 12);
    Mask m = Rasterizer::StrokePath(sheet, 9);
    m = m.Union(Box(44, 12, 40, 22, 7));
    for (int i = 0; i < 3; ++i) {
        const float y = 56 + static_cast<float>(i) * 20;
        m = m.Union(Disc({46, y}, 5)).Union(Line({{60, y}, {84, y}}, 8));
    }
    return Icon(m);
}

Canvas Restart() {
    Path arc;
    const float r = 38;
    // With y growing downwards the arc runs clockwise from -30 degrees to 270, which is the top.
    // That is 300 degrees, and the missing 60 lie at the upper right, where the arrowhead points.
    arc.ArcTo({kMid, kMid + 2}, r, -art::kPi / 6, art::kPi * 1.5f);
    Mask m = Rasterizer::StrokePath(arc, 12);
    const Vec2 top{kMid, kMid + 2 - r};
    m = m.Union(RoundedPolygon({top + Vec2{20, 0}, top + Vec2{-4, -19}, top + Vec2{-4, 19}}, 4));
    return Icon(m);
}

Canvas Close() {
    return Icon(Line({{34, 34}, {94, 94}}, 15).Union(Line({{94, 34}, {34, 94}}, 15)));
}

Canvas Share() {
    const Vec2 a{88, 30}, b{36, 64}, c{88, 98};
    Mask m = Disc(a, 15).Union(Disc(b, 15)).Union(Disc(c, 15));
    return Icon(m.Union(Line({a, b}, 8)).Union(Line({b, c}, 8)));
}

Canvas Back() {
    return Icon(Line({{102, 64}, {30, 64}}, 14).Union(Line({{60, 34}, {30, 64}, {60, 94}}, 14)));
}

Canvas Check() {
    return Icon(Line({{26, 66}, {52, 92}, {104, 36}}, 15));
}

Mask Speaker() {
    return RoundedPolygon({{18, 48}, {42, 48}, {68, 24}, {68, 104}, {42, 80}, {18, 80}}, 6);
}

Canvas SoundOn() {
    Mask m = Speaker();
    for (float r : {20.0f, 38.0f}) {
        Path wave;
        wave.ArcTo({68, 64}, r, -art::kPi / 4, art::kPi / 4);
        m = m.Union(Rasterizer::StrokePath(wave, 9));
    }
    return Icon(m);
}

Canvas SoundOff() {
    return Icon(Speaker().Union(Line({{84, 48}, {114, 80}}, 10)).Union(Line({{114, 48}, {84, 80}}, 10)));
}

// A bold arrow pointing right, turned by `angle` about the icon centre.
Canvas Arrow(float angle) {
    // Read from the right: the icon's centre moves to the origin, the turn happens there, and the
    // centre moves back. With y growing downwards a positive angle turns clockwise, so pi / 2
    // makes the arrow point down.
    const Affine m = Affine::Translate(kMid, kMid) * Affine::Rotate(angle) * Affine::Translate(-kMid, -kMid);
    return Icon(
        RoundedPolygon({{16, 50}, {62, 50}, {62, 22}, {112, 64}, {62, 106}, {62, 78}, {16, 78}}, 8, m));
}

// A round coin: gold rim, coloured ring, face colour inside.
void Coin(Canvas& c, Color ring, Color face) {
    // Each disc covers the middle of the one before it, so the radii decide what stays visible:
    // gold from 60 to 55, the ring from 55 to 47, the face inside 47. The last fill is a 1.4 px
    // dark line at the edge of the face.
    const Vec2 ctr{kMid, kMid};
    c.Fill(Disc(ctr + Vec2{0, 3}, 60).Blurred(3), Color::Black(0.35f));
    c.Fill(
        Disc(ctr, 60),
        Paint::Linear({0, 4}, {0, 124},
                      {{0, Color::Hex(0xF6DF93)}, {0.5f, Color::Hex(0xD4A437)}, {1, Color::Hex(0x8E6A1C)}}));
    c.Fill(Disc(ctr, 55),
           Paint::Linear({0, 9}, {0, 119}, {{0, Shade(ring, 0.2f)}, {1, Shade(ring, -0.25f)}}));
    c.Fill(Disc(ctr, 47), Paint::Radial({50, 44}, 70, {{0, Shade(face, 0.25f)}, {1, face}}));
    c.Fill(Disc(ctr, 47).Subtract(Disc(ctr, 45.6f)), Color::Hex(0x8E6A1C, 0.8f));
}

} // namespace

// Paints a rank letter above a suit pip on a coin. The colour flag and the suit are independent,
// so the caller must pass a matching pair, and suitIndex must be a valid index into kSuits.
Canvas UiPainter::MiniCard(const char* rank, bool red, int suitIndex) {
    Canvas c(kIcon, kIcon);
    const Color ink = red ? Color::Hex(0xC62828) : Color::Hex(0x1C1C22);
    Coin(c, red ? Color::Hex(0xC62828) : Color::Hex(0x37474F), Color::Hex(0xFFFCF2));
    const art::Font& font = fonts_.Get("DejaVuSerif-Bold.ttf", 62);
    const Mask letter = font.RenderCentred(rank, kMid, 55);
    c.Fill(letter, ink);
    c.Fill(PipMask(kSuits[static_cast<std::size_t>(suitIndex)], {kMid, 95}, 24), ink);
    return c;
}

Canvas UiPainter::Moon() {
    Canvas c(kIcon, kIcon);
    Coin(c, Color::Hex(0x1A237E), Color::Hex(0x1E2A5A));
    const auto crescent = [](Vec2 p) {
        // Cutting a circle of radius 26, shifted 15 right and 9 up, out of one of radius 30 leaves
        // a crescent open at the upper right, about 21.5 px at its thickest.
        return art::sdf::Subtract(art::sdf::Circle(p, {0, 0}, 30), art::sdf::Circle(p, {15, -9}, 26));
    };
    const Mask moon = Rasterizer::FillSdf(crescent, Affine::Translate(60, 66), {-32, -32, 32, 32});
    c.Fill(moon.Dilated(2).Blurred(2), Color::Hex(0xFFE082, 0.45f));
    c.Fill(moon, Paint::Linear({30, 36}, {80, 96}, {{0, Color::Hex(0xFFF3C4)}, {1, Color::Hex(0xF2B92E)}}));
    const auto star = [](Vec2 p) {
        // Folding the point into one quadrant is enough because the star is symmetric about both
        // axes. The smaller distance joins a tall and a wide rhombus into four points.
        const Vec2 a{std::abs(p.x), std::abs(p.y)};
        return std::min(art::sdf::Rhombus(a, 0.3f, 1.0f), art::sdf::Rhombus(a, 1.0f, 0.3f));
    };
    for (const auto& [at, size] :
         {std::pair{Vec2{84, 42}, 9.0f}, {Vec2{92, 72}, 6.0f}, {Vec2{72, 30}, 5.0f}}) {
        c.Fill(Rasterizer::FillSdf(star, Affine::Translate(at.x, at.y) * Affine::Scale(size),
                                   {-1.1f, -1.1f, 1.1f, 1.1f}),
               Color::Hex(0xFFF3C4));
    }
    return c;
}

Canvas UiPainter::HeartBadge(bool broken) {
    Canvas c(kIcon, kIcon);
    const Affine m = Affine::Translate(kMid, 66) * Affine::Scale(104);
    Mask heart = Rasterizer::FillSdf(art::sdf::Heart, m, art::sdf::PipBounds());
    const Paint body = Paint::Radial(
        {46, 40}, 90, {{0, Color::Hex(0xFF6F61)}, {0.55f, Color::Hex(0xD32F2F)}, {1, Color::Hex(0x8E1616)}});
    const Mask shine = Rasterizer::FillSdf(
        [](Vec2 p) { return art::sdf::Ellipse(p, 1.0f, 0.6f); },
        Affine::Translate(42, 36) * Affine::Rotate(-0.6f) * Affine::Scale(15), {-1.1f, -1.1f, 1.1f, 1.1f});
    if (!broken) {
        c.Fill(heart.Translated(0, 3).Blurred(3), Color::Black(0.35f));
        c.Fill(heart, body);
        c.Fill(heart.Subtract(heart.Translated(0, -2)), Color::Black(0.15f));
        c.Fill(shine.Intersect(heart), Color::White(0.45f));
        return c;
    }
    // Broken: the heart split along a zigzag, the halves pushed apart and tilted out.
    Path crack;
    // The polygon covers what lies left of the zigzag and reaches past the canvas on its other
    // sides, so the zigzag is the one edge that cuts the heart.
    crack.AddPolygon(
        {{-10, -10}, {62, -10}, {62, 22}, {54, 40}, {70, 58}, {56, 78}, {66, 96}, {62, 140}, {-10, 140}});
    const Mask leftSide = Rasterizer::FillPath(crack);
    // Using one mask for both the intersection and the difference gives halves that fit together.
    // Shifting each by 5 px then opens a 10 px gap.
    const Mask left = heart.Intersect(leftSide).Translated(-5, 2);
    const Mask right = heart.Subtract(leftSide).Translated(5, 2);
    const Mask both = left.Union(right);
    c.Fill(both.Translated(0, 3).Blurred(3), Color::Black(0.35f));
    c.Fill(both, body);
    // The shine takes the left half's shift and is clipped to that half, which keeps it out of the
    // crack.
    c.Fill(shine.Translated(-5, 2).Intersect(left), Color::White(0.45f));
    return c;
}

void UiPainter::AddAll(art::AtlasBuilder& atlas, Frames frames) {
    // In kSuits index 2 is spades and 1 is diamonds, so the colour flags here agree with the
    // suits.
    atlas.Add("mark_queen", MiniCard("Q", false, 2));
    atlas.Add("mark_jack", MiniCard("J", true, 1));
    atlas.Add("mark_moon", Moon());
    atlas.Add("hearts", HeartBadge(false));
    atlas.Add("hearts_broken", HeartBadge(true));

    atlas.Add("icon_settings", Gear());
    atlas.Add("icon_stats", Stats());
    atlas.Add("icon_scores", Scores());
    atlas.Add("icon_restart", Restart());
    atlas.Add("icon_close", Close());
    atlas.Add("icon_share", Share());
    atlas.Add("icon_back", Back());
    atlas.Add("icon_check", Check());
    atlas.Add("icon_sound_on", SoundOn());
    atlas.Add("icon_sound_off", SoundOff());
    atlas.Add("arrow_left", Arrow(art::kPi));
    atlas.Add("arrow_right", Arrow(0));
    atlas.Add("arrow_up", Arrow(-art::kPi / 2));
    atlas.Add("arrow_down", Arrow(art::kPi / 2));
    { // Glow: a soft halo around a rounded plate, clear inside (tinted where it is used).
        Canvas c(128, 128);
        const Mask plate = Box(24, 24, 80, 80, 20);
        // The blurred plate fades outwards, and the box 4 px larger keeps a solid band next to the
        // edge. Cutting the plate out last leaves the inside transparent.
        c.Fill(plate.Blurred(10).Union(Box(20, 20, 88, 88, 24)).Subtract(plate), kWhite);
        atlas.Add("glow", std::move(c), Slice(48, 48, 48, 48));
    }
    { // Outline: a crisp rounded ring the shape of a card's edge, clear inside.
        Canvas c(64, 64);
        const Mask outer = Box(1, 1, 62, 62, 12);
        c.Fill(outer.Subtract(Box(7, 7, 50, 50, 7)), kWhite);
        atlas.Add("outline", std::move(c), Slice(20, 20, 20, 20));
    }
    if (frames == Frames::Old) {
        AddOldFrames(atlas);
    } else {
        AddMintFrames(atlas);
    }
}

void UiPainter::AddMintFrames(art::AtlasBuilder& atlas) {
    { // Panel: white rounded body over a soft shadow.
        Canvas c(128, 128);
        const Mask body = Box(14, 12, 100, 100, 26);
        c.Fill(body.Translated(0, 4).Blurred(5), Color::Black(0.35f));
        c.Fill(body, Paint::Linear({0, 12}, {0, 112}, {{0, kWhite}, {1, Color::Hex(0xF2F2F2)}}));
        // Each border is the margin plus the radius of 26 plus 2: 14 + 26 + 2 = 42 on the left,
        // and 16 + 26 + 2 = 44 at the bottom, where the shadow needs more margin.
        atlas.Add("panel", std::move(c), Slice(42, 40, 42, 44));
    }
    { // Buttons: a pill with a light top edge; the pressed one sits lower and darker.
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas c(200, 110);
            const float dy = pressed ? 3.0f : 0.0f;
            const Mask body = Box(8, 5 + dy, 184, 94, 47);
            c.Fill(body.Translated(0, pressed ? 1 : 4).Blurred(pressed ? 2 : 3), Color::Black(0.3f));
            const Color top = pressed ? Color::Hex(0xD6D6D6) : kWhite;
            const Color bottom = pressed ? Color::Hex(0xC4C4C4) : Color::Hex(0xE2E2E2);
            c.Fill(body, Paint::Linear({0, 5 + dy}, {0, 99 + dy}, {{0, top}, {1, bottom}}));
            // Subtracting a copy shifted by 2 px leaves a strip on the opposite side: shifted down
            // for the light top edge here, shifted up for the dark bottom edge next.
            c.Fill(body.Subtract(body.Translated(0, 2)), Color::White(pressed ? 0.2f : 0.9f));
            c.Fill(body.Subtract(body.Translated(0, -2)), Color::Black(0.12f));
            atlas.Add(pressed ? "button_pressed" : "button", std::move(c), Slice(56, 52, 56, 56));
        }
    }
    { // Toggles: a switch with the knob at the right (on, coloured) or left (off, grey).
        for (int on = 1; on >= 0; --on) {
            Canvas c(128, 72);
            const Mask track = Box(4, 10, 120, 52, 26);
            c.Fill(track, on ? kAccent : Color::Hex(0xB4B4B4));
            c.Fill(track.Subtract(track.Translated(0, 3)), Color::Black(0.18f));
            // The two knob centres mirror each other around x = 64, and the radius of 22 leaves 5
            // px to the near end of the track.
            const Vec2 knob{on ? 97.0f : 31.0f, 36};
            c.Fill(Disc(knob + Vec2{0, 2}, 22).Blurred(2), Color::Black(0.3f));
            c.Fill(Disc(knob, 22), Paint::Linear({0, 14}, {0, 58}, {{0, kWhite}, {1, Color::Hex(0xEDEDED)}}));
            atlas.Add(on ? "toggle_on" : "toggle_off", std::move(c));
        }
    }
    { // Radio buttons.
        for (int on = 1; on >= 0; --on) {
            Canvas c(64, 64);
            const Vec2 ctr{32, 32};
            c.Fill(Disc(ctr, 27), on ? kAccent : Color::Hex(0x9E9E9E));
            c.Fill(Disc(ctr, 23), kWhite);
            if (on) {
                c.Fill(Disc(ctr, 13), kAccent);
            }
            atlas.Add(on ? "radio_on" : "radio_off", std::move(c));
        }
    }
    { // Text field: white with a grey border and a faint inner shadow along the top.
        Canvas c(96, 64);
        const Mask body = Box(2, 2, 92, 60, 14);
        c.Fill(body, Color::Hex(0x9E9E9E));
        // This box is 2.5 px smaller on each side than the body, so the grey below shows as the
        // border.
        const Mask inner = Box(4.5f, 4.5f, 87, 55, 12);
        c.Fill(inner, kWhite);
        c.Fill(inner.Subtract(inner.Translated(0, 3)), Color::Black(0.08f));
        atlas.Add("input_field", std::move(c), Slice(18, 18, 18, 18));
    }
}

void UiPainter::AddOldFrames(art::AtlasBuilder& atlas) {
    const Color paperTop = Color::Hex(0xFBF5E2), paperBottom = Color::Hex(0xF1E6C8);
    const Color rule = Color::Hex(0x1E4A2C);
    const Color light = Color::White(0.95f), dark = Color::Hex(0x5E5A50);
    { // Panel: a sheet of a score pad, square-cornered, with a heavy and a fine green rule around it.
        Canvas c(128, 128);
        const Mask sheet = Box(8, 6, 112, 112, 4);
        c.Fill(sheet.Translated(3, 5).Blurred(4), Color::Black(0.4f));
        c.Fill(sheet, Paint::Linear({0, 6}, {0, 118}, {{0, paperTop}, {1, paperBottom}}));
        // Both rules are differences of nested boxes: 5 px for the heavy one and 2 px for the fine
        // one, with 3 px of paper between them.
        c.Fill(sheet.Subtract(Box(13, 11, 102, 102, 1)), rule);
        c.Fill(Box(18, 16, 92, 92, 0).Subtract(Box(20, 18, 88, 88, 0)), rule);
        atlas.Add("panel", std::move(c), Slice(30, 28, 30, 32));
    }
    { // Buttons: a raised key with a light top-left edge and a dark bottom-right one; pressed, the
      // edges change places and the face darkens.
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas c(200, 110);
            const Mask body = Box(4, 4, 192, 102, 5);
            c.Fill(body, Color::Hex(0x24231F));
            const Mask face = Box(7, 7, 186, 96, 3);
            const Color top = pressed ? Color::Hex(0xCFCABA) : Color::Hex(0xF1EDE2);
            const Color bottom = pressed ? Color::Hex(0xC3BEAE) : Color::Hex(0xDAD4C4);
            c.Fill(face, Paint::Linear({0, 7}, {0, 103}, {{0, top}, {1, bottom}}));
            const Mask lit = face.Subtract(face.Translated(4, 4));
            const Mask shaded = face.Subtract(face.Translated(-4, -4));
            // The two strips overlap at the top-right and bottom-left corners, where the second
            // fill wins.
            c.Fill(lit, pressed ? dark : light);
            c.Fill(shaded, pressed ? light : dark);
            atlas.Add(pressed ? "button_pressed" : "button", std::move(c), Slice(20, 20, 20, 20));
        }
    }
    { // Switches: a sunken check box, empty or ticked in green.
        for (int on = 1; on >= 0; --on) {
            Canvas c(72, 72);
            const Mask box = Box(6, 6, 60, 60, 2);
            c.Fill(box, Color::White());
            c.Fill(box.Subtract(box.Translated(3, 3)), dark);
            c.Fill(box.Subtract(box.Translated(-3, -3)), Color::Hex(0xD8D2C2));
            // Drawn after the two 3 px bevels: the 2 px frame covers their outer part and leaves 1
            // px of them visible inside it.
            c.Fill(box.Subtract(Box(8, 8, 56, 56, 1)), Color::Hex(0x24231F));
            if (on) {
                c.Fill(Line({{18, 37}, {31, 50}, {55, 20}}, 8), rule);
            }
            atlas.Add(on ? "toggle_on" : "toggle_off", std::move(c));
        }
    }
    { // Radio buttons: a sunken round well with a dark dot.
        for (int on = 1; on >= 0; --on) {
            Canvas c(64, 64);
            const Vec2 ctr{32, 32};
            c.Fill(Disc(ctr, 27), Color::Hex(0x24231F));
            c.Fill(Disc(ctr, 24), Color::White());
            // The smaller disc, moved 2 px right and down, leaves a crescent at the upper left,
            // just under 4 px at its widest.
            c.Fill(Disc(ctr, 24).Subtract(Disc(ctr + Vec2{2, 2}, 23)), dark);
            if (on) {
                c.Fill(Disc(ctr, 11), rule);
            }
            atlas.Add(on ? "radio_on" : "radio_off", std::move(c));
        }
    }
    { // Text field: white, sunk into the page: dark along the top and left.
        Canvas c(96, 64);
        const Mask body = Box(2, 2, 92, 60, 2);
        c.Fill(body, Color::White());
        c.Fill(body.Subtract(body.Translated(3, 3)), dark);
        c.Fill(body.Subtract(body.Translated(-3, -3)), Color::Hex(0xD8D2C2));
        atlas.Add("input_field", std::move(c), Slice(12, 12, 12, 12));
    }
}

} // namespace cardart
