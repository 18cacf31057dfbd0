#pragma once
// Sprites of the game screen's interface:
//  - badges in colour (~128 px): the queen of spades and jack of diamonds marks, the moon and the
//    hearts badges;
//  - icons in white on transparent (128 px), tinted when drawn;
//  - nine-slice backgrounds (panel, buttons, toggles, radio buttons, text field) in light neutral
//    tones so a tint gives them any colour; their slice borders go into the atlas.

#include "tools/art/AtlasBuilder.h"
#include "tools/card_art/FontLibrary.h"

namespace cardart {

class UiPainter {
public:
    explicit UiPainter(FontLibrary& fonts) : fonts_(fonts) {}

    // Adds every interface sprite to the atlas under its name.
    void AddAll(art::AtlasBuilder& atlas);

private:
    art::Canvas MiniCard(const char* rank, bool red, int suitIndex);
    art::Canvas Moon();
    art::Canvas HeartBadge(bool broken);

    FontLibrary& fonts_;
};

} // namespace cardart
