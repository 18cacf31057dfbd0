#pragma once
// Table skins: baize with a fine grain, soft cloudy variation and a darker rim (vignette).
// The picture is meant to be stretched over the whole table.

#include "tools/art/Canvas.h"

namespace cardart {

class TablePainter {
public:
    struct Palette {
        art::Color centre;
        art::Color edge;
    };

    static Palette Green();
    static Palette Blue();
    static Palette Wine();

    // Baize of the palette's colours.

    static art::Canvas Paint(const Palette& p, int size, unsigned seed);
    // A polished walnut table top: long wavy grain with darker streaks, and the same rim.
    static art::Canvas PaintWood(int size, unsigned seed);
};

} // namespace cardart
