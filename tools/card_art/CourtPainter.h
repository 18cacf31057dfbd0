#pragma once
// The picture of a jack, queen or king: a framed panel between the corner indices with a
// lattice ground, the rank's headgear (cap and plume, tiara, crown) in gold with jewels in the
// suit colour, a big serif letter, and the suit pip between two laurel sprigs.

#include "tools/art/Canvas.h"
#include "tools/card_art/FontLibrary.h"
#include "tools/card_art/Suit.h"

namespace cardart {

class CourtPainter {
public:
    CourtPainter(FontLibrary& fonts, const SuitInks& inks) : fonts_(fonts), inks_(inks) {}

    void Draw(art::Canvas& c, int rank, Suit suit);

private:
    void DrawPanel(art::Canvas& c, Suit suit);
    void DrawCrown(art::Canvas& c, art::Vec2 centre, float width, Suit suit);
    void DrawTiara(art::Canvas& c, art::Vec2 centre, float width, Suit suit);
    void DrawCap(art::Canvas& c, art::Vec2 centre, float width, Suit suit);
    void DrawLetter(art::Canvas& c, int rank, Suit suit, art::Vec2 centre);
    void DrawLaurels(art::Canvas& c, art::Vec2 centre, Suit suit);

    FontLibrary& fonts_;
    SuitInks inks_;
};

} // namespace cardart
