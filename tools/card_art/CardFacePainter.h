#pragma once
// Draws the 52 card faces: card stock with a thin border, large corner indices (rank above a
// small pip, repeated upside down in the opposite corner), the standard pip patterns for 2 to 10,
// one large pip for aces and a framed court picture for jacks, queens and kings.

#include "tools/art/Canvas.h"
#include "tools/card_art/FontLibrary.h"
#include "tools/card_art/Suit.h"

namespace cardart {

class CardFacePainter {
public:
    CardFacePainter(FontLibrary& fonts, const SuitInks& inks) : fonts_(fonts), inks_(inks) {}

    art::Canvas Paint(int rank, Suit suit);

    // The rounded card outline, shared with the backs.
    static art::Mask CardShape(float inset = 0.0f);
    // Card stock and border on a fresh canvas.
    static art::Canvas BlankCard();

private:
    void DrawIndices(art::Canvas& c, int rank, Suit suit);
    void DrawPips(art::Canvas& c, int rank, Suit suit);
    void DrawAce(art::Canvas& c, Suit suit);

    FontLibrary& fonts_;
    SuitInks inks_;
};

} // namespace cardart
