#include "tools/card_art/PreviewPainter.h"

#include "tools/art/Rasterizer.h"
#include "tools/art/SdfShapes.h"
#include "tools/card_art/CardStyle.h"

namespace cardart {

using art::Affine;
using art::Canvas;

namespace {

constexpr int kCardW = 100, kCardH = 140;

Canvas Shrunk(const Canvas& card) {
    return card.Resized(kCardW, kCardH);
}

// A soft shadow the shape of a card, for lifting the small cards off the background.
art::Mask CardShadow(const Affine& m) {
    const auto shape = [](art::Vec2 p) {
        return art::sdf::RoundedBox(p - art::Vec2{kCardW / 2.0f, kCardH / 2.0f},
                                    {kCardW / 2.0f, kCardH / 2.0f}, 7);
    };
    return art::Rasterizer::FillSdf(shape, Affine::Translate(2, 3) * m, {0, 0, kCardW, kCardH}, 0, 4);
}

} // namespace

Canvas PreviewPainter::Fronts(const std::array<std::array<Canvas, 13>, 4>& faces) {
    // Jack of clubs, queen of diamonds, king of hearts and ace of spades, fanned from a point
    // below the middle.
    const Canvas* cards[4] = {&faces[0][9], &faces[1][10], &faces[3][11], &faces[2][12]};
    Canvas out(256, 200);
    const float angles[4] = {-0.42f, -0.14f, 0.14f, 0.42f};
    for (int i = 0; i < 4; ++i) {
        const Affine m = Affine::Translate(128, 194) * Affine::Rotate(angles[i]) *
                         Affine::Translate(-kCardW / 2.0f, -kCardH - 40.0f);
        out.Fill(CardShadow(m), art::Color::Black(0.3f));
        out.DrawTransformed(Shrunk(*cards[i]), m);
    }
    return out;
}

Canvas PreviewPainter::Back(const Canvas& back) {
    Canvas out(kCardW + 8, kCardH + 10);
    out.Fill(CardShadow(Affine::Translate(4, 3)), art::Color::Black(0.3f));
    out.Draw(Shrunk(back), 4, 3);
    return out;
}

Canvas PreviewPainter::Table(const Canvas& table) {
    return table.Resized(256, 256);
}

} // namespace cardart
