/*
 * Follows the cards from a fresh deck through the shuffle into four hands, and checks what makes a
 * deal complete. A deck order runs from the bottom card at the front to the top card at the back,
 * and dealing starts at the back. The last test covers the random source that seeded deals depend
 * on.
 */
#include "core/rules/Deal.h"

#include "core/rules/SeededRandom.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace hearts {
namespace {

TEST(Deal, FreshDeckDealsByBlocksFromTheTop) {
    const DeckOrder deck = NewDeckOrder();
    EXPECT_EQ(deck.front(), kTwoOfClubs);
    EXPECT_EQ(deck.back(), CardData(Suits::HEARTS, Ranks::ACE));
    // Blocks of thirteen come off the back: indexes 51 to 39 go to seat 0, 38 to 26 to seat 1, 25
    // to 13 to seat 2 and 12 to 0 to seat 3.
    const Hands hands = DealFromDeckOrder(deck);
    // The top card (hearts ace) and the next twelve go to South, and so on round the table.
    EXPECT_EQ(hands[0], CardSet::Suit(Suits::HEARTS));
    EXPECT_EQ(hands[1], CardSet::Suit(Suits::SPADES));
    EXPECT_EQ(hands[2], CardSet::Suit(Suits::DIAMONDS));
    EXPECT_EQ(hands[3], CardSet::Suit(Suits::CLUBS));
    EXPECT_TRUE(IsCompleteDeal(hands));
}

TEST(Deal, TooFewCards) {
    const DeckOrder deck = NewDeckOrder();
    // Caught by hand because the message text is checked as well as the type.
    try {
        DealFromDeckOrder(std::span<const CardData>(deck.data(), 40));
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Not enough cards");
    }
}

TEST(Deal, ShuffleMakesTheDocumentedDraws) {
    std::vector<int> bounds;
    DeckOrder deck = NewDeckOrder();
    // Always j = 0: the card at the bottom travels to the top and the rest shift down by one.
    ShuffleDeck(deck, [&](int n) {
        bounds.push_back(n);
        return 0;
    });
    // The bounds run from 52 down to 2; a single remaining card needs no draw, which makes 51.
    ASSERT_EQ(bounds.size(), 51u);
    EXPECT_EQ(bounds.front(), 52);
    EXPECT_EQ(bounds.back(), 2);
    EXPECT_EQ(deck.back(), kTwoOfClubs);
    EXPECT_EQ(deck.front(), CardData::FromIndex(1));
}

TEST(Deal, SeededDealsRepeatAndDiffer) {
    EXPECT_EQ(DealFromSeed(12345), DealFromSeed(12345));
    // Neighbouring seeds must not lead to the same deal.
    EXPECT_NE(DealFromSeed(12345), DealFromSeed(12346));
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        ASSERT_TRUE(IsCompleteDeal(DealFromSeed(seed))) << seed;
    }
}

TEST(Deal, IsCompleteDealRejectsBadDeals) {
    Hands hands = DealFromSeed(1);
    // Exchanging whole hands keeps the deal complete, since it does not matter which seat holds
    // which cards.
    std::swap(hands[0], hands[3]);
    EXPECT_TRUE(IsCompleteDeal(hands));
    Hands overlapping = hands;
    // Every hand still has 13 cards, so this is caught only by noticing the repeated ones.
    overlapping[1] = overlapping[0];
    EXPECT_FALSE(IsCompleteDeal(overlapping));
    Hands shortHand = hands;
    shortHand[2].Remove(shortHand[2].Lowest());
    EXPECT_FALSE(IsCompleteDeal(shortHand));
}

TEST(SeededRandom, StaysInRangeAndReachesEveryValue) {
    SeededRandom random(3);
    for (int n : {1, 2, 13, 52, 1000}) {
        std::vector<int> seen(static_cast<std::size_t>(n), 0);
        // Gives about 40 hits per value on average, so a value never seen points to a gap in the
        // range. With n = 1 the only result allowed is 0.
        for (int i = 0; i < 40 * n; ++i) {
            const int v = random.NextInt(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++seen[static_cast<std::size_t>(v)];
        }
        for (int count : seen) {
            EXPECT_GT(count, 0) << n;
        }
    }
    SeededRandom a(42);
    SeededRandom b(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.Next(), b.Next());
    }
}

} // namespace
} // namespace hearts
