/*
 * Draws the prize wheel, its pointer and the rating stars. The wheel is built from back to front:
 * shadow, gold rim, coloured sectors with their turned labels, then dividers, studs and the hub,
 * so later parts cover the seams of earlier ones. Its main measures scale with the size argument,
 * and its sector angles run clockwise from the top through Polar. The pointer and the stars have
 * fixed canvas sizes and need no fonts.
 */
#include "tools/card_art/WheelPainter.h"

#include "tools/art/Font.h"
#include "tools/art/Geometry.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/Rasterizer.h"
#include "tools/art/SdfShapes.h"

#include <cmath>

namespace cardart {

using art::Affine;
using art::Canvas;
using art::Color;
using art::kPi;
using art::Mask;
using art::Paint;
using art::Path;
using art::Rasterizer;
using art::Vec2;

namespace {

Mask Disc(Vec2 c, float r) {
    return Rasterizer::FillSdf([](Vec2 p) { return p.Length() - 1.0f; },
                               Affine::Translate(c.x, c.y) * Affine::Scale(r), {-1, -1, 1, 1});
}

// The point at `radius` from `c`, `angle` radians clockwise from the top (rows grow downwards).
Vec2 Polar(Vec2 c, float radius, float angle) {
    // Sine goes with x and cosine with y, so angle 0 is straight up and pi / 2 gives {c.x +
    // radius, c.y}, to the right.
    return {c.x + radius * std::sin(angle), c.y - radius * std::cos(angle)};
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> points;
    for (int k = 0; k < 10; ++k) {
        points.push_back(Polar(c, k % 2 == 0 ? outer : inner, static_cast<float>(k) * kPi / 5));
    }
    return points;
}

} // namespace

std::vector<std::string> WheelPainter::GameLabels() {
    return {"25", "50", "100", "150", "250", "300", "UNDO", "UNDO \u00D73"};
}

Canvas WheelPainter::Wheel(const std::vector<std::string>& labels, int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const Vec2 centre{s / 2, s / 2};
    const float rim = s * 0.47f, face = s * 0.425f;
    static const Color kSectors[] = {Color::Hex(0xE53935), Color::Hex(0xFB8C00), Color::Hex(0xFDD835),
                                     Color::Hex(0x43A047), Color::Hex(0x00ACC1), Color::Hex(0x1E88E5),
                                     Color::Hex(0x8E24AA), Color::Hex(0xD81B60)};

    const Mask rimDisc = Disc(centre, rim);
    c.Fill(rimDisc.Translated(0, static_cast<int>(s * 0.012f)).Blurred(static_cast<int>(s * 0.012f)),
           Color::Black(0.4f));
    c.Fill(
        rimDisc,
        Paint::Linear({0, centre.y - rim}, {0, centre.y + rim},
                      {{0, Color::Hex(0xFFE082)}, {0.5f, Color::Hex(0xC9971C)}, {1, Color::Hex(0x8D6708)}}));
    c.Fill(Disc(centre, face + s * 0.008f), Color::Hex(0x5D4306));

    const int n = static_cast<int>(labels.size());
    // An empty list divides by 1 instead of 0; the loops then do nothing and the wheel has no
    // sectors.
    const float step = 2 * kPi / static_cast<float>(n > 0 ? n : 1);
    for (int i = 0; i < n; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        std::vector<Vec2> slice{centre};
        for (int k = 0; k <= 24; ++k) {
            slice.push_back(Polar(centre, face, a0 + (a1 - a0) * static_cast<float>(k) / 24));
        }
        Path p;
        p.AddPolygon(slice);
        // Colours repeat after eight, so nine labels would give the last sector the same red as
        // the first, which it touches.
        const Color base = kSectors[i % 8];
        c.Fill(Rasterizer::FillPath(p),
               Paint::Radial(centre, face, {{0, art::Shade(base, 0.25f)}, {1, base}}));

        // The label, upright in a small picture, turned into the middle of its sector.
        const int lw = static_cast<int>(s * 0.3f), lh = static_cast<int>(s * 0.1f);
        Canvas label(lw, lh);
        // As large as fits across the sector where the label sits.
        const float room = 2 * face * 0.68f * std::tan(step / 2) * 0.8f;
        Mask ink;
        // Tries font sizes downwards, from 40 at size 640, and stops at the first that fits. If
        // none does, the smallest one tried is kept.
        for (int px = static_cast<int>(s * 0.064f); px >= 12; px -= 2) {
            ink = fonts_.Get("DejaVuSans-Bold.ttf", px)
                      .RenderCentred(labels[static_cast<std::size_t>(i)], static_cast<float>(lw) / 2,
                                     static_cast<float>(lh) / 2);
            if (static_cast<float>(ink.Width()) <= room) {
                break;
            }
        }
        label.Fill(ink.Translated(0, 2).Blurred(2), Color::Black(0.35f));
        label.Fill(ink, Color::White());
        // Read from the right: the label's centre goes to 0.68 of the face radius above the
        // origin, turns by the middle angle of its sector, then moves to the wheel's centre. For
        // the first of eight sectors that angle is 22.5 degrees.
        const Affine place =
            Affine::Translate(centre.x, centre.y) * Affine::Rotate(a0 + step / 2) *
            Affine::Translate(-static_cast<float>(lw) / 2, -face * 0.68f - static_cast<float>(lh) / 2);
        c.DrawTransformed(label, place);
    }
    // Dividers and studs at the sector edges.
    for (int i = 0; i < n; ++i) {
        const float a = step * static_cast<float>(i);
        Path line;
        line.MoveTo(centre);
        line.LineTo(Polar(centre, face, a));
        c.Fill(Rasterizer::StrokePath(line, s * 0.008f), Color::White(0.85f));
        const Vec2 stud = Polar(centre, (rim + face) / 2, a);
        c.Fill(Disc(stud, s * 0.014f), Paint::Radial({stud.x - 2, stud.y - 2}, s * 0.02f,
                                                     {{0, Color::White()}, {1, Color::Hex(0xBDBDBD)}}));
    }
    // The hub.
    c.Fill(Disc(centre, s * 0.085f).Translated(0, 3).Blurred(4), Color::Black(0.35f));
    c.Fill(Disc(centre, s * 0.085f), Paint::Radial({centre.x - s * 0.03f, centre.y - s * 0.03f}, s * 0.12f,
                                                   {{0, Color::Hex(0xFFF3C4)}, {1, Color::Hex(0xC9971C)}}));
    c.Fill(Disc(centre, s * 0.035f), Color::Hex(0xB71C1C));
    return c;
}

Canvas WheelPainter::Pointer() {
    Canvas c(112, 128);
    Path p;
    p.AddPolygon({{16, 14}, {96, 14}, {56, 116}});
    const Mask body = Rasterizer::FillPath(p).Union(Rasterizer::StrokePath(p, 10));
    c.Fill(body.Translated(0, 4).Blurred(4), Color::Black(0.4f));
    // The widened white shape lies under the red one and shows as a 4 px outline.
    c.Fill(body.Dilated(4), Color::White());
    c.Fill(body, Paint::Linear({0, 10}, {0, 120}, {{0, Color::Hex(0xEF5350)}, {1, Color::Hex(0xB71C1C)}}));
    return c;
}

Canvas WheelPainter::Star(bool lit) {
    Canvas c(128, 128);
    Path p;
    // The centre sits 4 px below the canvas middle because a five-pointed star reaches further up
    // than down: 58 against about 47.
    p.AddPolygon(StarPoints({64, 68}, 58, 25));
    const Mask star = Rasterizer::FillPath(p).Union(Rasterizer::StrokePath(p, 8));
    if (lit) {
        c.Fill(star.Translated(0, 3).Blurred(3), Color::Black(0.3f));
        c.Fill(star,
               Paint::Radial(
                   {52, 48}, 70,
                   {{0, Color::Hex(0xFFF59D)}, {0.6f, Color::Hex(0xFFC107)}, {1, Color::Hex(0xF57F17)}}));
        return c;
    }
    c.Fill(star, Color::Hex(0xB0B7C3));
    Path inner;
    inner.AddPolygon(StarPoints({64, 68}, 48, 20));
    c.Fill(Rasterizer::FillPath(inner), Color::Hex(0xE6E9EE));
    return c;
}

} // namespace cardart
