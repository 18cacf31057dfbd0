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

    static art::Canvas Paint(const Palette& p, int size, unsigned seed);
};

} // namespace cardart
