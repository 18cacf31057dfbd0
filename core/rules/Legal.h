#pragma once

// The legal-play rule: which cards of a hand may be played to the current trick.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"

#include <span>

namespace hearts {

// `trick` holds the cards already played to this trick in play order (the led card first; empty
// when this hand leads). A hand of 13 cards is on the first trick. In order:
//  - leading with 13 cards: the two of clubs alone;
//  - leading otherwise: every card when hearts are broken, else every card that is not a heart;
//  - following: every card of the led suit;
//  - when that leaves nothing: on the first trick every card that is neither a heart nor the queen
//    of spades, and when that is empty too (or after the first trick) every card of the hand.
// A 13-card hand that leads without the two of clubs (never asked to lead by the game) is treated as
// a later lead followed by the first-trick fallback, so a non-empty hand always has a legal card.
// The result is empty only for an empty hand.
CardSet LegalCards(CardSet hand, std::span<const CardData> trick, bool heartsBroken);

// Seat index of the first seat, in seat order, whose hand holds the two of clubs. Throws
// std::invalid_argument("No player has the Two of Clubs") when none does.
int TwoOfClubsPosition(std::span<const CardSet, kSeatCount> hands);

// Whether playing `card` breaks hearts now (the first heart of the hand; the queen of spades does not).
constexpr bool BreaksHearts(const CardData& card, bool heartsBroken) {
    return !heartsBroken && card.IsHearts();
}

} // namespace hearts
