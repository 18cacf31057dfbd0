#pragma once

// ArenaOptions: what hearts-arena plays, read from its command line.

#include "core/rules/CardTypes.h"
#include "core/rules/Scoring.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hearts::arena {

struct ArenaOptions {
    std::array<DifficultyLevel, kSeatCount> seats{DifficultyLevel::Hard, DifficultyLevel::Normal,
                                                  DifficultyLevel::Normal, DifficultyLevel::Normal};
    int hands = 0;   // play this many single hands (no match around them) ...
    int matches = 0; // ... or this many whole matches
    RuleOptions rules{false, true};
    int matchScore = 100;
    std::uint64_t seed = 1;
    int threads = 1;
    bool rotate = true; // every level sits in every seat: each deal is played in all four rotations
    int samples = 0;    // Hard's deals per decision; 0: its default

    // Nothing, with `error` set, for an unknown option or a bad value; `help` is set for --help.
    static std::optional<ArenaOptions> Parse(std::span<const std::string> args, std::string& error,
                                             bool& help);
    static std::string Usage();
};

} // namespace hearts::arena
