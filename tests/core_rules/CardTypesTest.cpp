/*
 * Fixes the text form, order, numeric values and names of the card types. Cards go from index to
 * text and back, comparisons run through a table and must agree with the operators, and the enums
 * are checked against literal numbers and names. Out-of-range input has to give an empty result in
 * both the parser and the naming helpers.
 */
#include "core/rules/CardTypes.h"

#include "core_rules/TestCards.h"

#include <gtest/gtest.h>

namespace hearts {
namespace {

TEST(CardData, ShortTextForm) {
    const struct {
        Suits suit;
        Ranks rank;
        const char* text;
    } cases[] = {
        {Suits::SPADES, Ranks::QUEEN, "SQ"},  {Suits::HEARTS, Ranks::TEN, "H10"},
        {Suits::CLUBS, Ranks::TWO, "C2"},     {Suits::DIAMONDS, Ranks::JACK, "DJ"},
        {Suits::CLUBS, Ranks::TEN, "C10"},    {Suits::HEARTS, Ranks::ACE, "HA"},
        {Suits::DIAMONDS, Ranks::KING, "DK"}, {Suits::SPADES, Ranks::NINE, "S9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardData(c.suit, c.rank).ToString(), c.text);
    }
}

TEST(CardData, ParseReadsBackEveryCardAndRejectsOtherText) {
    for (int i = 0; i < kDeckSize; ++i) {
        // Goes full circle from index to card to text and back, so two cards sharing an index or a
        // text would show up here.
        const CardData card = CardData::FromIndex(i);
        EXPECT_EQ(card.Index(), i);
        EXPECT_EQ(ParseCard(card.ToString()), card) << card.ToString();
    }
    // Near misses: a missing rank, an unfinished ten, a rank too high, an unknown suit, lower
    // case, a trailing space, a leading zero and swapped parts. Parsing reports them with an empty
    // optional, not an exception.
    for (const char* bad : {"", "S", "S1", "S11", "X2", "s2", "SQ ", "H010", "10H"}) {
        EXPECT_FALSE(ParseCard(bad).has_value()) << bad;
    }
}

TEST(CardData, CompareToOrdersBySuitThenRank) {
    using test::Card;
    // The suit decides before the rank, so CA comes before D2 although an ace outranks a two. The
    // result must be exactly -1, 0 or 1, not merely have the right sign.
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"C2", "C3", -1}, {"CA", "D2", -1}, {"SQ", "DA", 1}, {"SQ", "H2", -1},
        {"HA", "HK", 1},  {"D7", "D7", 0},  {"S2", "DK", 1}, {"H2", "SA", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Card(c.a).CompareTo(Card(c.b)), c.expected) << c.a << " vs " << c.b;
        // Equality and less-than have to agree with CompareTo, or sorting and searching could
        // disagree about the same cards.
        EXPECT_EQ(Card(c.a) == Card(c.b), c.expected == 0);
        EXPECT_EQ(Card(c.a) < Card(c.b), c.expected < 0);
    }
    // The queen of spades sorts after every diamond and before every heart.
    for (int r = 2; r <= 14; ++r) {
        EXPECT_GT(kQueenOfSpades, CardData(Suits::DIAMONDS, static_cast<Ranks>(r)));
        EXPECT_LT(kQueenOfSpades, CardData(Suits::HEARTS, static_cast<Ranks>(r)));
    }
}

// Each pair keeps the rank and changes the suit, so a test of the rank alone would fail.
TEST(CardData, SpecialCards) {
    EXPECT_TRUE(test::Card("SQ").IsQueenSpades());
    EXPECT_FALSE(test::Card("HQ").IsQueenSpades());
    EXPECT_TRUE(test::Card("DJ").IsJackDiamonds());
    EXPECT_FALSE(test::Card("SJ").IsJackDiamonds());
    EXPECT_TRUE(test::Card("H2").IsHearts());
    EXPECT_FALSE(test::Card("D2").IsHearts());
}

// Reordering an enum would still compile but change the meaning of numbers cast to or from it, as
// in the rank loop from 2 to 14 above.
TEST(CardTypes, StoredNumericValues) {
    EXPECT_EQ(static_cast<int>(Suits::CLUBS), 0);
    EXPECT_EQ(static_cast<int>(Suits::HEARTS), 3);
    EXPECT_EQ(static_cast<int>(Ranks::TWO), 2);
    EXPECT_EQ(static_cast<int>(Ranks::JACK), 11);
    EXPECT_EQ(static_cast<int>(Ranks::ACE), 14);
    EXPECT_EQ(static_cast<int>(PlayerPosition::East), 3);
    EXPECT_EQ(static_cast<int>(PassingCardsDirection::Across), 2);
    EXPECT_EQ(static_cast<int>(DifficultyLevel::Hard), 2);
}

TEST(CardTypes, EnumerationNames) {
    EXPECT_EQ(ToString(Suits::HEARTS), "HEARTS");
    EXPECT_EQ(ToString(Suits::DIAMONDS), "DIAMONDS");
    EXPECT_EQ(ToString(Ranks::QUEEN), "QUEEN");
    EXPECT_EQ(ToString(Ranks::TWO), "TWO");
    EXPECT_EQ(ToString(Ranks::ACE), "ACE");
    EXPECT_EQ(ToString(PlayerPosition::South), "South");
    EXPECT_EQ(ToString(PlayerPosition::North), "North");
    EXPECT_EQ(ToString(PassingCardsDirection::Across), "Across");
    EXPECT_EQ(ToString(DifficultyLevel::Normal), "Normal");
    // The two helpers join the same names differently, " => " in one and "|" in the other, so they
    // are not interchangeable.
    EXPECT_EQ(CardLongText(kQueenOfSpades), "SPADES => QUEEN");
    EXPECT_EQ(CardObjectName(CardData(Suits::HEARTS, Ranks::QUEEN)), "HEARTS|QUEEN");
    // A value read from a damaged file must not crash the naming helpers.
    EXPECT_EQ(ToString(static_cast<Suits>(9)), "");
    // Ranks start at 2, so 1 lies just below the range, as suit 9 above lies beyond HEARTS = 3.
    EXPECT_EQ(ToString(static_cast<Ranks>(1)), "");
}

} // namespace
} // namespace hearts
