#pragma once
// Small pictures of each design for the customization and settings panels: a fan of four cards
// for a set of fronts, a card back, a square of table cloth.

#include "tools/art/Canvas.h"

#include <array>

namespace cardart {

class PreviewPainter {
public:
    // `faces` by [suit][rank - 2], suits in the order clubs, diamonds, spades, hearts.
    static art::Canvas Fronts(const std::array<std::array<art::Canvas, 13>, 4>& faces);
    static art::Canvas Back(const art::Canvas& back);
    static art::Canvas Table(const art::Canvas& table);
};

} // namespace cardart
