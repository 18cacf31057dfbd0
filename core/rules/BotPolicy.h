#pragma once

// The computer player's choices: the card to play and the three cards to pass. Fixed rules, no
// look-ahead, no memory between tricks and no randomness. The Hard level searches (HardPlayer); here,
// for a seat that has no search, it plays and passes as Normal.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"

#include <array>
#include <span>

namespace hearts {

// Discard order: true when `a` comes before `b`. The queen of spades first; then the higher rank;
// on equal ranks of queen or above the spade first; otherwise the higher suit value first
// (hearts, spades, diamonds, clubs). Total on distinct cards.
bool DiscardOrderBefore(const CardData& a, const CardData& b);

// Pass order: as the discard order without the queen-of-spades rule (highest first).
bool PassOrderBefore(const CardData& a, const CardData& b);

// Easy: the first legal card in hand order (the lowest card of the lowest legal suit).
CardData ChooseEasyPlay(CardSet legal);

// Normal. `hand` is the bot's whole hand (13 cards means the first trick), `legal` its legal cards
// (LegalCards), `trick` the cards already on the table in play order.
//  - Leading: the lowest-ranked legal card; on equal ranks the lower suit.
//  - Following suit (the first legal card is of the led suit): let `highest` be the highest card of
//    the led suit on the table. First trick: the highest legal card. Second or third to play: the
//    lowest legal card when it beats `highest`, else the highest legal card below `highest`. Last to
//    play: when the table carries points (hearts 1, queen of spades 13) and the lowest legal card is
//    below `highest`, the highest legal card below `highest`; otherwise the highest legal card,
//    except that the second-highest is played when the highest is the queen of spades and there are
//    at least two legal cards.
//  - Void in the led suit: the first legal card in discard order (the queen of spades when legal,
//    else the highest rank).
CardData ChooseNormalPlay(CardSet hand, CardSet legal, std::span<const CardData> trick);

// The level's choice (Hard as Normal). `legal` must not be empty.
CardData ChoosePlayCard(DifficultyLevel level, CardSet hand, CardSet legal, std::span<const CardData> trick);

// Three cards to pass, in the order they are handed over. Easy: the last three cards of the hand in
// natural order, last first (the three highest of the highest suit, highest first). Normal and Hard:
// the hand sorted in pass order, then its last three, last first (the three lowest ranks, lowest
// first). The direction plays no part. Throws std::invalid_argument("Not enough cards to pass")
// for a hand of fewer than three cards.
std::array<CardData, 3> ChoosePassingCards(DifficultyLevel level, CardSet hand);

} // namespace hearts
