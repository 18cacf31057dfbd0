#pragma once
// Sprites of the game screen's interface:
//  - badges in colour (~128 px): the queen of spades and jack of diamonds marks, the moon and the
//    hearts badges;
//  - icons in white on transparent (128 px), tinted when drawn;
//  - nine-slice backgrounds (panel, buttons, toggles, radio buttons, text field) in light neutral
//    tones so a tint gives them any colour; their slice borders go into the atlas. Each design has
//    its own set under the same names: Mint's rounded cards, pills and switches; Old's framed
//    score-pad cards, bevelled keys and check boxes.

#include "tools/art/AtlasBuilder.h"
#include "tools/card_art/FontLibrary.h"

namespace cardart {

class UiPainter {
public:
    explicit UiPainter(FontLibrary& fonts) : fonts_(fonts) {}

    enum class Frames { Mint, Old };

    // Adds every interface sprite to the atlas under its name, with the backgrounds of `frames`.
    void AddAll(art::AtlasBuilder& atlas, Frames frames = Frames::Mint);

private:
    static void AddMintFrames(art::AtlasBuilder& atlas);
    static void AddOldFrames(art::AtlasBuilder& atlas);
    art::Canvas MiniCard(const char* rank, bool red, int suitIndex);
    art::Canvas Moon();
    art::Canvas HeartBadge(bool broken);

    FontLibrary& fonts_;
};

} // namespace cardart
