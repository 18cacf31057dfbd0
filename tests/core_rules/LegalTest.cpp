/*
 * Runs LegalCards over a table of positions, then checks two small helpers, TwoOfClubsPosition and
 * BreaksHearts. Each row of kLegalCases becomes a test of its own through the parameterized
 * LegalCardsTest, with hand, trick and expected answer written as card text. No trick number is
 * passed in, so the rows for the first trick use full thirteen-card hands, and those for later
 * tricks use short ones.
 */
#include "core/rules/Legal.h"

#include "core_rules/TestCards.h"

#include <array>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace hearts {
namespace {

using test::CardList;
using test::Cards;

// All three card fields use the text form read by test::Cards and test::CardList, and an empty
// string means no cards.
struct LegalCase {
    const char* name;
    const char* hand;
    // Cards in the order played, so the first one sets the suit to follow. Empty means the hand is
    // leading.
    const char* trick;
    bool heartsBroken;
    const char* legal;
};

const LegalCase kLegalCases[] = {
    {"first lead is the two of clubs alone", "C2 C5 D3 D9 S4 SQ SK H2 H5 H9 HJ HK HA", "", true, "C2"},
    {"first trick void: no heart, no queen of spades", "D3 D9 DJ S4 S7 SQ SK H2 H5 H9 HJ HK HA", "C2", false,
     "D3 D9 DJ S4 S7 SK"},
    {"first trick void with only hearts and the queen: anything", "SQ H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HK HA",
     "C2", false, "SQ H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HK HA"},
    {"first trick void with only hearts: anything", "H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HQ HK HA", "C2 CA", false,
     "H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HQ HK HA"},
    {"first trick following suit", "C5 CK D3 D9 S4 SQ SK H2 H5 H9 HJ HK HA", "C2", false, "C5 CK"},
    {"later lead, hearts unbroken", "S4 SK H2 H9", "", false, "S4 SK"},
    {"later lead, hearts unbroken, queen of spades may lead", "SQ H2 H9", "", false, "SQ"},
    {"later lead, only hearts", "H2 H9 HA", "", false, "H2 H9 HA"},
    {"later lead, hearts broken", "C3 SQ H2", "", true, "C3 SQ H2"},
    {"later follow suit", "C3 CQ H2", "C9", false, "C3 CQ"},
    {"later follow suit, hearts led", "C3 H4 HK", "H2 H3", true, "H4 HK"},
    {"later void: anything, hearts and queen too", "D4 SQ H2", "C9 C10", false, "D4 SQ H2"},
    {"suit judged by the led card only", "D4 S5 H2", "S9 D3 DA", false, "S5"},
    {"thirteen cards leading without the two of clubs", "C3 C5 D3 D9 S4 SQ SK H2 H5 H9 HJ HK HA", "", false,
     "C3 C5 D3 D9 S4 SQ SK"},
    {"empty hand", "", "", false, ""},
};

// GoogleTest finds this overload by its argument type and prints the row's name in a failure,
// instead of the raw bytes of the struct.
void PrintTo(const LegalCase& c, std::ostream* os) {
    *os << c.name;
}

class LegalCardsTest : public ::testing::TestWithParam<LegalCase> {};

TEST_P(LegalCardsTest, MatchesTheRule) {
    const LegalCase& c = GetParam();
    const std::vector<CardData> trick = CardList(c.trick);
    // Both sides are sets, so the order of cards in a row's text does not matter.
    EXPECT_EQ(LegalCards(Cards(c.hand), trick, c.heartsBroken), Cards(c.legal))
        << LegalCards(Cards(c.hand), trick, c.heartsBroken).ToString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LegalCardsTest, ::testing::ValuesIn(kLegalCases),
                         [](const ::testing::TestParamInfo<LegalCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must stay unique after the change: "later lead, only hearts"
                             // becomes "later_lead__only_hearts".
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because std::isalnum is undefined for negative
                                 // char values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(Legal, TwoOfClubsPosition) {
    std::array<CardSet, kSeatCount> hands{Cards("C3"), Cards("D2"), Cards("C2"), Cards("H2")};
    EXPECT_EQ(TwoOfClubsPosition(hands), 2);
    hands[2] = Cards("C4");
    // Caught by hand rather than with EXPECT_THROW so that the message text can be compared too.
    try {
        TwoOfClubsPosition(hands);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No player has the Two of Clubs");
    }
}

TEST(Legal, OnlyTheFirstHeartBreaksHearts) {
    EXPECT_TRUE(BreaksHearts(test::Card("H2"), false));
    EXPECT_FALSE(BreaksHearts(test::Card("H2"), true));
    EXPECT_FALSE(BreaksHearts(kQueenOfSpades, false));
}

} // namespace
} // namespace hearts
