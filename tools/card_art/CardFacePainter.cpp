#include "tools/card_art/CardFacePainter.h"

#include "tools/art/SdfShapes.h"
#include "tools/card_art/CardStyle.h"
#include "tools/card_art/CourtPainter.h"

#include <cmath>
#include <vector>

namespace cardart {

using art::Affine;
using art::Color;
using art::Mask;
using art::Rasterizer;
using art::Vec2;

namespace {

constexpr float W = CardStyle::kWidth;
constexpr float H = CardStyle::kHeight;

// Corner index: rank letters about 52 px tall, the small pip below them.
constexpr const char* kIndexFont = "DejaVuSansCondensed-Bold.ttf";
constexpr int kIndexFontSize = 70;
constexpr float kSmallIndexCentreX = 33.0f;
constexpr float kIndexTop = 13.0f;
constexpr float kSmallIndexPipHeight = 32.0f;
// Large indices: letters about 66 px tall over a bigger pip, still clear of the court frame.
constexpr int kLargeIndexFontSize = 88;
constexpr float kLargeIndexCentreX = 36.0f;
constexpr float kLargeIndexPipHeight = 38.0f;
constexpr float kIndexPipGap = 8.0f;

// Pip field: three columns, rows from kTop to kBottom (pip centres).
constexpr float kPipHeight = 46.0f;
constexpr float kColumnOffset = 44.0f;
constexpr float kTop = 86.0f;
constexpr float kBottom = H - 86.0f;

struct PipSpot {
    float x, y; // column -1/0/+1 and row fraction 0..1 from top to bottom
};

std::vector<PipSpot> Layout(int rank) {
    constexpr float third = 1.0f / 3.0f;
    switch (rank) {
    case 2:
        return {{0, 0}, {0, 1}};
    case 3:
        return {{0, 0}, {0, 0.5f}, {0, 1}};
    case 4:
        return {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    case 5:
        return {{-1, 0}, {1, 0}, {0, 0.5f}, {-1, 1}, {1, 1}};
    case 6:
        return {{-1, 0}, {1, 0}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}};
    case 7:
        return {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}};
    case 8:
        return {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {0, 0.75f}, {-1, 1}, {1, 1}};
    case 9:
        return {{-1, 0},         {1, 0},         {-1, third}, {1, third}, {0, 0.5f},
                {-1, 2 * third}, {1, 2 * third}, {-1, 1},     {1, 1}};
    case 10:
        return {{-1, 0},         {1, 0},         {0, third / 2},     {-1, third}, {1, third},
                {-1, 2 * third}, {1, 2 * third}, {0, 1 - third / 2}, {-1, 1},     {1, 1}};
    default:
        return {};
    }
}

float CardSdf(Vec2 p, float inset) {
    return art::sdf::RoundedBox(p - Vec2{W / 2, H / 2}, {W / 2 - inset, H / 2 - inset},
                                CardStyle::kCornerRadius - inset);
}

} // namespace

Mask CardFacePainter::CardShape(float inset) {
    return Rasterizer::FillSdf([inset](Vec2 p) { return CardSdf(p, inset); }, Affine{}, {0, 0, W, H});
}

art::Canvas CardFacePainter::BlankCard() {
    return BlankCard(CardStyle::kStockTop, CardStyle::kStockBottom, CardStyle::kBorder);
}

art::Canvas CardFacePainter::BlankCard(Color top, Color bottom, Color border) {
    art::Canvas c(CardStyle::kWidth, CardStyle::kHeight);
    const Mask shape = CardShape();
    c.Fill(shape, art::Paint::Linear({0, 0}, {0, H}, {{0, top}, {1, bottom}}));
    c.Fill(shape.Subtract(CardShape(CardStyle::kBorderWidth)), border);
    return c;
}

art::Canvas CardFacePainter::Paint(int rank, Suit suit) {
    art::Canvas c = BlankCard(look_.stockTop, look_.stockBottom, look_.border);
    if (rank == kAce) {
        DrawAce(c, suit);
    } else if (rank >= kJack) {
        CourtPainter(fonts_, look_.inks).Draw(c, rank, suit);
    } else {
        DrawPips(c, rank, suit);
    }
    DrawIndices(c, rank, suit);
    return c;
}

void CardFacePainter::DrawIndices(art::Canvas& c, int rank, Suit suit) {
    const bool large = look_.largeIndex;
    const float kIndexCentreX = large ? kLargeIndexCentreX : kSmallIndexCentreX;
    const float kIndexPipHeight = large ? kLargeIndexPipHeight : kSmallIndexPipHeight;
    const art::Font& font = fonts_.Get(kIndexFont, large ? kLargeIndexFontSize : kIndexFontSize);
    Mask label;
    if (rank == 10) {
        // "10" is set tight and narrowed a little so that it is no wider than a court letter
        // and keeps the height of every other rank.
        const Mask one = font.Render("1"), zero = font.Render("0");
        const int gap = 2;
        Mask both = one.Translated(-one.X(), 0).Union(zero.Translated(one.Width() + gap - zero.X(), 0));
        both = both.Resized(static_cast<int>(std::lround(both.Width() * 0.78f)), both.Height());
        label = both;
    } else {
        label = font.Render(RankLabel(rank));
    }
    label =
        label.Translated(static_cast<int>(std::lround(kIndexCentreX - label.Width() / 2.0f)) - label.X(), 0);
    // All ranks share the cap line, whatever the ink of each glyph.
    const Mask capRef = font.Render("K");
    label = label.Translated(0, static_cast<int>(kIndexTop) - capRef.Y());
    const float pipY = kIndexTop + static_cast<float>(capRef.Height()) + kIndexPipGap + kIndexPipHeight / 2;
    const Mask pip = PipMask(suit, {kIndexCentreX, pipY}, kIndexPipHeight);
    const Mask index = label.Union(pip);
    const Color ink = look_.inks.Of(suit);
    c.Fill(index, ink);
    // The same index turned half a turn about the card centre.
    Mask turned = index.Rotated180();
    turned = turned.Translated(CardStyle::kWidth - (index.X() + index.Width()) - turned.X(),
                               CardStyle::kHeight - (index.Y() + index.Height()) - turned.Y());
    c.Fill(turned, ink);
}

void CardFacePainter::DrawPips(art::Canvas& c, int rank, Suit suit) {
    const Color ink = look_.inks.Of(suit);
    // Large indices take more of the corners: the pip field closes in a little.
    const float columnOffset = look_.largeIndex ? 38.0f : kColumnOffset;
    const float pipHeight = look_.largeIndex ? 42.0f : kPipHeight;
    for (const PipSpot& s : Layout(rank)) {
        const float x = W / 2 + s.x * columnOffset;
        const float y = kTop + (kBottom - kTop) * s.y;
        // Pips below the middle are printed upside down, as on a real card.
        c.Fill(PipMask(suit, {x, y}, pipHeight, y > H / 2 + 1), ink);
    }
}

void CardFacePainter::DrawAce(art::Canvas& c, Suit suit) {
    const Color ink = look_.inks.Of(suit);
    const Vec2 centre{W / 2, H / 2};
    if (suit == Suit::Spades) {
        // The ace of spades carries the ornate pip: a larger spade inside a fine double ring.
        const float h = 128.0f;
        const Affine m = Affine::Translate(centre.x, centre.y) * Affine::Scale(h);
        const auto ring = [](Vec2 p) { return std::abs(p.Length() - 0.78f) - 0.012f; };
        const auto ring2 = [](Vec2 p) { return std::abs(p.Length() - 0.72f) - 0.006f; };
        c.Fill(Rasterizer::FillSdf(ring, m, {-0.85f, -0.85f, 0.85f, 0.85f}), CardStyle::kGoldDark);
        c.Fill(Rasterizer::FillSdf(ring2, m, {-0.85f, -0.85f, 0.85f, 0.85f}), CardStyle::kGoldDark);
        // Small ornaments around the ring.
        for (int i = 0; i < 4; ++i) {
            const float a = art::kPi / 4 + static_cast<float>(i) * art::kPi / 2;
            const Vec2 p = centre + Vec2{std::cos(a), std::sin(a)} * (h * 0.78f);
            c.Fill(PipMask(Suit::Diamonds, p, 14.0f), CardStyle::kGold);
        }
        c.Fill(PipMask(suit, centre, h), ink);
        // A thin light inner line makes the big pip look engraved.
        const auto inner = [](Vec2 p) { return std::abs(art::sdf::Spade(p) + 0.05f) - 0.006f; };
        c.Fill(Rasterizer::FillSdf(inner, Affine::Translate(centre.x, centre.y) * Affine::Scale(h),
                                   art::sdf::PipBounds()),
               Color::White(0.55f));
        return;
    }
    c.Fill(PipMask(suit, centre, 118.0f), ink);
}

} // namespace cardart
