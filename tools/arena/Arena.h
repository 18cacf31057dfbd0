#pragma once

// Arena: plays hands or matches with the rules simulator, seats given as levels, and reports each
// level's strength and speed. Deals come from the seed alone, and the results are put together in
// the order of the deals, so every figure but the decision times is the same for any thread count.

#include "tools/arena/ArenaOptions.h"

#include <string>
#include <vector>

namespace hearts::arena {

struct LevelReport {
    DifficultyLevel level = DifficultyLevel::Normal;
    int seats = 0;         // seats at this level
    long seatHands = 0;    // hands played by those seats together
    double meanPoints = 0; // points per hand and seat
    double ci95 = 0;       // half-width of the 95% confidence interval of meanPoints
    int matchesWon = 0;
    int moons = 0;
    long decisions = 0;
    double medianMs = 0, p95Ms = 0, maxMs = 0; // time of one decision (playing or passing)
};

struct ArenaReport {
    long hands = 0;
    int matches = 0;
    std::vector<LevelReport> levels; // in level order, only levels that sat
};

class Arena {
public:
    explicit Arena(ArenaOptions options) : options_(options) {}

    ArenaReport Run() const;
    // The report as printed: a header line and one row per level.
    std::string Format(const ArenaReport& report) const;

private:
    ArenaOptions options_;
};

} // namespace hearts::arena
