#pragma once

// Which way a hand passes and who receives.

#include "core/rules/CardTypes.h"

#include <optional>

namespace hearts {

// Hand numbers count from 1. Hand number mod 4: 1 Left, 2 Right, 3 Across, 0 no passing (nullopt).
constexpr std::optional<PassingCardsDirection> PassDirectionOfHand(int handNumber) {
    switch (((handNumber % 4) + 4) % 4) {
    case 1:
        return PassingCardsDirection::Left;
    case 2:
        return PassingCardsDirection::Right;
    case 3:
        return PassingCardsDirection::Across;
    default:
        return std::nullopt;
    }
}

// Seat that receives the cards passed by `seat`: left is the next seat, across the one after,
// right the previous one.
constexpr int PassReceiver(int seat, PassingCardsDirection direction) {
    switch (direction) {
    case PassingCardsDirection::Left:
        return (seat + 1) % kSeatCount;
    case PassingCardsDirection::Right:
        return (seat + 3) % kSeatCount;
    case PassingCardsDirection::Across:
        return (seat + 2) % kSeatCount;
    }
    return seat;
}

} // namespace hearts
