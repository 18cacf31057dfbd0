/*
 * Checks CardSet against a plain sorted vector built from the same random picks, then checks suit
 * filters, membership and text on small hands. The vector gives an independent answer for
 * iteration order, size and both ends.
 */
#include "core/rules/CardSet.h"

#include "core/rules/SeededRandom.h"
#include "core_rules/TestCards.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace hearts {
namespace {

TEST(CardSet, IteratesInNaturalOrder) {
    SeededRandom random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<CardData> picked;
        CardSet set;
        for (int i = 0; i < kDeckSize; ++i) {
            if (random.NextInt(3) == 0) {
                picked.push_back(CardData::FromIndex(i));
                set.Add(CardData::FromIndex(i));
            }
        }
        // Reversing first makes the sort do the work, so the expected order comes from CompareTo
        // and not from the order of insertion.
        std::reverse(picked.begin(), picked.end());
        std::sort(picked.begin(), picked.end(), [](CardData a, CardData b) { return a.CompareTo(b) < 0; });
        EXPECT_EQ(set.ToVector(), picked);
        ASSERT_EQ(set.Size(), static_cast<int>(picked.size()));
        // Lowest and Highest are asked for only when there is a card to return.
        if (!picked.empty()) {
            EXPECT_EQ(set.Lowest(), picked.front());
            EXPECT_EQ(set.Highest(), picked.back());
        }
    }
}

TEST(CardSet, SuitsAndMembership) {
    const CardSet hand = test::Cards("C2 C9 D10 SQ H3 HA");
    EXPECT_EQ(hand.OfSuit(Suits::HEARTS), test::Cards("H3 HA"));
    EXPECT_EQ(hand.WithoutSuit(Suits::HEARTS), test::Cards("C2 C9 D10 SQ"));
    EXPECT_TRUE(hand.HasSuit(Suits::SPADES));
    EXPECT_FALSE(test::Cards("C2 H3").HasSuit(Suits::SPADES));
    EXPECT_TRUE(test::Cards("H2 HK").ContainsOnly(Suits::HEARTS));
    // An empty set holds no card of another suit, so the answer is true for it.
    EXPECT_TRUE(CardSet().ContainsOnly(Suits::HEARTS));
    EXPECT_FALSE(hand.ContainsOnly(Suits::HEARTS));
    // Each rank sets the bit of its own number, so C2 and C9 give 4 + 512 = 516.
    EXPECT_EQ(hand.RankBits(Suits::CLUBS), (1u << 2) | (1u << 9));
    EXPECT_TRUE(hand.Contains(kQueenOfSpades));
    EXPECT_FALSE(hand.Without(kQueenOfSpades).Contains(kQueenOfSpades));
    EXPECT_EQ(CardSet::FullDeck().Size(), kDeckSize);
    EXPECT_EQ((CardSet::FullDeck() - hand).Size(), kDeckSize - 6);
    // Bits beyond the 52 cards are dropped; otherwise equality and size would go wrong.
    EXPECT_EQ(CardSet::FromBits(~0ull), CardSet::FullDeck());
}

TEST(CardSet, HandListingText) {
    // A set prints in natural order whatever the input order, while CardListText below keeps the
    // order of its list. Both end each card with a comma, the last one too.
    EXPECT_EQ(test::Cards("HQ C2").ToString(), "C2,HQ,");
    EXPECT_EQ(CardSet().ToString(), "");
    EXPECT_EQ(CardListText(test::CardList("HQ C2 SQ")), "HQ,C2,SQ,");
}

} // namespace
} // namespace hearts
