#pragma once
// Card backs: a white margin round a deep-coloured field with a fine diagonal lattice, a double
// frame with corner ornaments and a central medallion holding the four suits. The pattern is
// symmetric both ways, so a back looks the same whichever way a card lies.

#include "tools/art/Canvas.h"

namespace cardart {

class BackPainter {
public:
    struct Palette {
        art::Color light;  // centre of the field
        art::Color deep;   // edge of the field
        art::Color line;   // lattice and frame lines
        art::Color accent; // ornaments
    };

    static Palette Blue();
    static Palette Red();
    static Palette Green();
    static Palette Purple();
    static Palette Black(); // charcoal with gold
    static Palette Teal();

    static art::Canvas Paint(const Palette& p);
};

} // namespace cardart
