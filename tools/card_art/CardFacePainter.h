#pragma once
// Draws the 52 card faces: card stock with a thin border, large corner indices (rank above a
// small pip, repeated upside down in the opposite corner), the standard pip patterns for 2 to 10,
// one large pip for aces and a framed court picture for jacks, queens and kings.

#include "tools/art/Canvas.h"
#include "tools/card_art/CardStyle.h"
#include "tools/card_art/FontLibrary.h"
#include "tools/card_art/Suit.h"

namespace cardart {

// How one set of fronts looks: the suit inks, the card stock and the size of the corner indices.
struct FaceLook {
    SuitInks inks;
    art::Color stockTop = CardStyle::kStockTop;
    art::Color stockBottom = CardStyle::kStockBottom;
    art::Color border = CardStyle::kBorder;
    bool largeIndex = false; // rank letters about a third taller, for reading at a glance
};

class CardFacePainter {
public:
    CardFacePainter(FontLibrary& fonts, const SuitInks& inks) : fonts_(fonts), look_{inks} {}
    CardFacePainter(FontLibrary& fonts, const FaceLook& look) : fonts_(fonts), look_(look) {}

    art::Canvas Paint(int rank, Suit suit);

    // The rounded card outline, shared with the backs.
    static art::Mask CardShape(float inset = 0.0f);
    // Card stock and border on a fresh canvas.
    static art::Canvas BlankCard();
    static art::Canvas BlankCard(art::Color top, art::Color bottom, art::Color border);

private:
    void DrawIndices(art::Canvas& c, int rank, Suit suit);
    void DrawPips(art::Canvas& c, int rank, Suit suit);
    void DrawAce(art::Canvas& c, Suit suit);

    FontLibrary& fonts_;
    FaceLook look_;
};

} // namespace cardart
