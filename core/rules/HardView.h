#pragma once

// HardView: everything one seat knows when the Hard player decides, as plain values the search can
// copy to another thread. Built by whoever watched the hand (the computer seat in the game, the
// simulator in the arena); nothing in it is hidden from that seat.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"
#include "core/rules/HandSimulator.h"
#include "core/rules/Scoring.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace hearts {

// The match around the hand: totals before it and the score that ends the match. A match score of 0
// means "no match": only this hand's points count.
struct MatchStanding {
    std::array<int, kSeatCount> totals{};
    int matchScore = 0;
};

struct HardView {
    int seat = 0;
    CardSet hand;
    // The plays of this hand's finished tricks, in order (a multiple of four). When `historyComplete`
    // is false, earlier tricks happened unseen (a resumed hand) and these are the tricks since.
    std::vector<PlayRecord> history;
    bool historyComplete = true;
    std::vector<CardData> trick; // the cards on the table, led card first
    bool heartsBroken = false;
    int passedTo = -1; // the seat that received this seat's three cards, or -1
    CardSet passed;
    RuleOptions rules;
    MatchStanding standing;
};

} // namespace hearts
