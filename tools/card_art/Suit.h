#pragma once
// Card vocabulary of the art generator and the suit pips as masks.

#include "tools/art/Color.h"
#include "tools/art/Geometry.h"
#include "tools/art/Mask.h"
#include "tools/art/Rasterizer.h"

#include <array>
#include <string>

namespace cardart {

enum class Suit { Clubs, Diamonds, Spades, Hearts };

constexpr std::array<Suit, 4> kSuits{Suit::Clubs, Suit::Diamonds, Suit::Spades, Suit::Hearts};

// Ranks by value: 2..10, 11 jack, 12 queen, 13 king, 14 ace.
constexpr int kJack = 11, kQueen = 12, kKing = 13, kAce = 14;

// The two-character sprite name: rank character (2-9, T, J, Q, K, A) then suit character (C, D, S, H).
std::string SpriteName(int rank, Suit suit);
// What the corner index shows: "2".."10", "J", "Q", "K", "A".
std::string RankLabel(int rank);

// The ink of each suit on a set of card fronts.
struct SuitInks {
    std::array<art::Color, 4> ink; // indexed by Suit
    art::Color Of(Suit s) const { return ink[static_cast<std::size_t>(s)]; }

    static SuitInks Classic();    // red hearts and diamonds, near-black clubs and spades
    static SuitInks FourColour(); // the same with green clubs and blue diamonds, told apart at a glance
    static SuitInks Ivory();      // navy and crimson, for the warm ivory stock
};

art::Sdf PipSdf(Suit suit);
// A pip `height` pixels tall centred on `centre`; `upsideDown` turns it half a turn.
art::Mask PipMask(Suit suit, art::Vec2 centre, float height, bool upsideDown = false);

} // namespace cardart
