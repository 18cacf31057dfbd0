#pragma once
// The badges a seat can earn in a hand, kept as bit flags in PlayerData::Marks:
// QUEEN_OF_SPADES 1, JACK_OF_DIAMONDS 2, MOON_SHOT 4. The enumeration itself lives with the scoring
// rules.

#include "core/rules/Scoring.h"

namespace hearts {

inline constexpr Marks kAllMarks[] = {Marks::QUEEN_OF_SPADES, Marks::JACK_OF_DIAMONDS, Marks::MOON_SHOT};

} // namespace hearts
