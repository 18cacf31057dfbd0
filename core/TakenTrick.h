#pragma once
// A trick as it was taken: the card each seat played (by seat index), who led it and who took it.
// A plain value, copied freely; the table's views keep the last one to show it again.

#include "core/rules/CardTypes.h"

#include <array>

namespace hearts {

struct TakenTrick {
    std::array<CardData, kSeatCount> cards{}; // by seat index
    int leader = 0;
    int winner = 0;
};

} // namespace hearts
