#include "core/rules/TrickRules.h"

#include "core_rules/TestCards.h"

#include <gtest/gtest.h>
#include <vector>

namespace hearts {
namespace {

TEST(TrickRules, NextPlayerGoesRoundFromTheLeader) {
    EXPECT_EQ(NextPlayer(1, 3), 0);
    const int fromNorth[] = {2, 3, 0, 1};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(NextPlayer(2, x), fromNorth[x]);
    }
    EXPECT_EQ(NextPlayer(0, 0), 0);
}

TEST(TrickRules, WinnerIsTheHighestCardOfTheLedSuit) {
    const struct {
        const char* bySeat; // South West North East
        int leader;
        int winner;
    } cases[] = {
        {"S3 SK S2 HA", 2, 1},                        // a heart ace off suit never wins
        {"C2 C9 C5 CA", 0, 3}, {"D4 H2 HA SA", 0, 0}, // nobody follows: the leader wins
        {"D4 H2 HA D3", 3, 0},                        // the led three loses to South's four
        {"SQ SK SA S2", 1, 2},
    };
    for (const auto& c : cases) {
        const std::vector<CardData> cards = test::CardList(c.bySeat);
        ASSERT_EQ(cards.size(), 4u);
        const std::span<const CardData, 4> bySeat(cards.data(), 4);
        EXPECT_EQ(TrickWinner(bySeat, c.leader), c.winner) << c.bySeat;
        // The same trick in play order.
        std::vector<CardData> plays;
        for (int x = 0; x < 4; ++x) {
            plays.push_back(cards[static_cast<std::size_t>(NextPlayer(c.leader, x))]);
        }
        EXPECT_EQ(NextPlayer(c.leader, WinningPlayIndex(plays)), c.winner) << c.bySeat;
    }
}

TEST(TrickRules, WinningPlayIndexOfAnUnfinishedTrick) {
    EXPECT_EQ(WinningPlayIndex(test::CardList("H5")), 0);
    EXPECT_EQ(WinningPlayIndex(test::CardList("H5 H9")), 1);
    EXPECT_EQ(WinningPlayIndex(test::CardList("H5 SA H4")), 0);
}

} // namespace
} // namespace hearts
