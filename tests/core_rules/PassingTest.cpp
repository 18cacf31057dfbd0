/*
 * Checks which way cards are passed in a given hand and which seat receives them. The direction
 * repeats every four hands, and each fourth hand has no pass, so hand 11 passes like hand 3.
 */
#include "core/rules/Passing.h"

#include <gtest/gtest.h>
#include <optional>

namespace hearts {
namespace {

TEST(Passing, DirectionAndReceiversByHandNumber) {
    const struct {
        int hand;
        std::optional<PassingCardsDirection> direction;
        // Indexed by the giving seat: passing left, seat 3 gives to seat 0.
        int receivers[4]; // of South, West, North, East
    } cases[] = {
        {1, PassingCardsDirection::Left, {1, 2, 3, 0}},
        {2, PassingCardsDirection::Right, {3, 0, 1, 2}},
        {3, PassingCardsDirection::Across, {2, 3, 0, 1}},
        {4, std::nullopt, {}},
        {5, PassingCardsDirection::Left, {1, 2, 3, 0}},
        {6, PassingCardsDirection::Right, {3, 0, 1, 2}},
        {8, std::nullopt, {}},
        {11, PassingCardsDirection::Across, {2, 3, 0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PassDirectionOfHand(c.hand), c.direction) << c.hand;
        // Without a direction there is no receiver to ask for, and *c.direction below would be
        // undefined.
        if (!c.direction) {
            continue;
        }
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(PassReceiver(seat, *c.direction), c.receivers[seat]) << c.hand << " seat " << seat;
        }
    }
}

} // namespace
} // namespace hearts
