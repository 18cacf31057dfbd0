#pragma once

// Order of play and the winner of a trick.

#include "core/rules/CardTypes.h"

#include <span>

namespace hearts {

// Seat of the player who plays x-th in a trick led by `leader` (x = 0 is the leader).
constexpr int NextPlayer(int leader, int x) {
    return (x + leader) % kSeatCount;
}

// Index, in play order, of the card that wins: the highest rank of the led suit (plays[0]'s suit).
// A card of another suit never wins. `plays` must not be empty.
int WinningPlayIndex(std::span<const CardData> plays);

// Seat that wins a finished trick; `cardsBySeat` is indexed by seat, `leader` is the seat that led.
int TrickWinner(std::span<const CardData, kSeatCount> cardsBySeat, int leader);

} // namespace hearts
