/*
 * Pins down which cards the bots pass and play, using tables of written-out hands and a randomized
 * comparison with plain sorting. A play case turns its text into a hand and a trick, lets
 * LegalCards narrow the hand, and asks ChoosePlayCard to pick from what is left. Passing and
 * discarding rest on two comparators: one test checks that they never tie or contradict
 * themselves, and another uses them to work out the expected answer for the faster choices. Normal
 * passing takes cards from the back of its sorted list, a discard from the front.
 */
#include "core/rules/BotPolicy.h"

#include "core/rules/Legal.h"
#include "core/rules/SeededRandom.h"
#include "core_rules/TestCards.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace hearts {
namespace {

using test::Card;
using test::CardList;
using test::Cards;

struct PlayCase {
    const char* name;
    DifficultyLevel level;
    const char* hand; // the whole hand; 13 cards means the first trick
    // Cards already on the table with the led card first; empty text means this seat leads. The
    // number of cards tells the bot whether it plays second, third or last.
    const char* trick;
    bool heartsBroken;
    const char* expected;
};

// The card to duck under is the highest one of the led suit, not the led card itself: on "C5 C10"
// a hand of C3 C8 CJ plays C8, while on "C5 D10" the diamond is ignored. When void, the highest
// rank goes first, after the queen of spades; equal kings go spade first, equal tens heart first.
const PlayCase kPlayCases[] = {
    {"second, ducks under the led nine", DifficultyLevel::Normal, "C4 C7 CJ D5 H2", "C9", false, "C7"},
    {"second, lowest wins anyway", DifficultyLevel::Normal, "C7 CJ D5", "C5", false, "C7"},
    {"third, ducks under a higher follower", DifficultyLevel::Normal, "C3 C8 CJ", "C5 C10", false, "C8"},
    {"third, off-suit card does not count", DifficultyLevel::Normal, "C7 CJ", "C5 D10", false, "C7"},
    {"last, points on the table: duck", DifficultyLevel::Normal, "D8 DQ S2", "D10 H2 D3", true, "D8"},
    {"last, no points: highest", DifficultyLevel::Normal, "S3 SQ SK", "S10 S4 C5", false, "SK"},
    {"last, no points: not the queen", DifficultyLevel::Normal, "S3 SQ", "S10 S4 C5", false, "S3"},
    {"last, points but cannot duck", DifficultyLevel::Normal, "S9 SQ", "S5 H2 S4", true, "S9"},
    {"last, the queen is the only card", DifficultyLevel::Normal, "SQ H3", "S5 H2 S4", true, "SQ"},
    {"last, jack of diamonds is no point", DifficultyLevel::Normal, "D8 DQ", "D10 DJ D3", false, "DQ"},
    {"first trick follows high", DifficultyLevel::Normal, "C3 C9 CK D2 D5 D8 S3 S6 S9 H4 H7 HJ HA", "C2",
     false, "CK"},
    {"first trick void discards below the queen", DifficultyLevel::Normal,
     "D2 D5 D8 S3 S6 S9 SQ SA H4 H7 HJ HQ HA", "C2 C5", false, "SA"},
    {"first trick void with only hearts and the queen", DifficultyLevel::Normal,
     "SQ H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HK HA", "C2", false, "SQ"},
    {"void discards the queen of spades", DifficultyLevel::Normal, "D2 SQ HA", "C5", false, "SQ"},
    {"void discards the highest rank", DifficultyLevel::Normal, "D2 S9 H7", "C5", false, "S9"},
    {"void, king tie: spade first", DifficultyLevel::Normal, "DK SK HK", "C5", false, "SK"},
    {"void, ten tie: heart first", DifficultyLevel::Normal, "D10 S10 H10", "C5", false, "H10"},
    {"void, ten tie without heart: spade", DifficultyLevel::Normal, "D10 S10 C3", "H5", true, "S10"},
    {"void, ten tie: diamond before club", DifficultyLevel::Normal, "D10 C10", "S5", true, "D10"},
    {"leads the lowest rank, lower suit on ties", DifficultyLevel::Normal, "D2 DK S2 S9 H5", "", false, "D2"},
    {"leads the lowest rank across suits", DifficultyLevel::Normal, "C9 D4 S3 H2", "", false, "S3"},
    {"leads a heart once broken", DifficultyLevel::Normal, "C9 D4 S3 H2", "", true, "H2"},
    {"hard plays as normal", DifficultyLevel::Hard, "C4 C7 CJ D5 H2", "C9", false, "C7"},
    {"easy leads the two of clubs", DifficultyLevel::Easy, "C2 C9 CK D2 D5 D8 S3 S6 S9 H4 H7 HJ HA", "",
     false, "C2"},
    {"easy plays the first legal card", DifficultyLevel::Easy, "C4 C7 CJ D5 H2", "C9", false, "C4"},
    {"easy discards the first legal card", DifficultyLevel::Easy, "D5 SQ H2", "C9", false, "D5"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlayCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class BotPlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(BotPlayTest, ChoosesTheCard) {
    const PlayCase& c = GetParam();
    const CardSet hand = Cards(c.hand);
    const std::vector<CardData> trick = CardList(c.trick);
    // The broken-hearts flag reaches the bot through this set alone, as ChoosePlayCard takes no
    // such argument. That is why "C9 D4 S3 H2" leads S3 before hearts are broken and H2
    // afterwards.
    const CardSet legal = LegalCards(hand, trick, c.heartsBroken);
    EXPECT_EQ(ChoosePlayCard(c.level, hand, legal, trick), Card(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BotPlayTest, ::testing::ValuesIn(kPlayCases));

// The same nine cards sort differently in one place: the queen of spades leads the discard order,
// but in the pass order she stands among the other ranks, below the kings.
TEST(BotPolicy, OrdersAreTotalWithTheQueenFirstInDiscards) {
    const std::vector<CardData> cards = CardList("C2 D2 H5 S5 HK SK SQ HA SA");
    std::vector<CardData> discard = cards;
    std::sort(discard.begin(), discard.end(), DiscardOrderBefore);
    EXPECT_EQ(discard, CardList("SQ SA HA SK HK H5 S5 D2 C2"));
    std::vector<CardData> pass = cards;
    std::sort(pass.begin(), pass.end(), PassOrderBefore);
    EXPECT_EQ(pass, CardList("SA HA SK HK SQ H5 S5 D2 C2"));

    for (int i = 0; i < kDeckSize; ++i) {
        for (int j = 0; j < kDeckSize; ++j) {
            const CardData a = CardData::FromIndex(i);
            const CardData b = CardData::FromIndex(j);
            // Over all 52 x 52 pairs the sum must be 1 for different cards and 0 for a card
            // against itself. A 2 would be a contradiction, and a 0 for different cards a tie,
            // whose order std::sort leaves open.
            const int before = (DiscardOrderBefore(a, b) ? 1 : 0) + (DiscardOrderBefore(b, a) ? 1 : 0);
            const int passBefore = (PassOrderBefore(a, b) ? 1 : 0) + (PassOrderBefore(b, a) ? 1 : 0);
            EXPECT_EQ(before, i == j ? 0 : 1);
            EXPECT_EQ(passBefore, i == j ? 0 : 1);
        }
    }
}

TEST(BotPolicy, PassingCards) {
    // The order of the three cards counts, not just the set. Easy takes the last cards in natural
    // order, so H2 goes before SA. Normal takes the lowest ranks: with D2 S2 H2 it passes exactly
    // these, and with D3 in place of D2 it passes S2 H2 D3.
    const struct {
        DifficultyLevel level;
        const char* hand;
        const char* passed;
    } cases[] = {
        {DifficultyLevel::Easy, "C2 C3 D4 D5 S6 S7 S8 H2 H3 H4 H9 HJ HA", "HA HJ H9"},
        {DifficultyLevel::Easy, "C2 C3 D4 D5 S6 S7 S8 SK SA H2", "H2 SA SK"},
        {DifficultyLevel::Normal, "C5 D2 H2 S2 C9 HA SA DQ", "D2 S2 H2"},
        {DifficultyLevel::Normal, "C5 D3 H2 S2 C9 HA SA DQ", "S2 H2 D3"},
        {DifficultyLevel::Normal, "HJ SQ HQ DQ CQ SK HK DK CK SA HA DA CA", "HJ CQ DQ"},
        {DifficultyLevel::Hard, "C5 D3 H2 S2 C9 HA SA DQ", "S2 H2 D3"},
    };
    for (const auto& c : cases) {
        const std::array<CardData, 3> passed = ChoosePassingCards(c.level, Cards(c.hand));
        EXPECT_EQ(std::vector<CardData>(passed.begin(), passed.end()), CardList(c.passed)) << c.hand;
    }
    // Two cards cannot fill a pass of three, and this must throw rather than return a partly
    // filled array.
    EXPECT_THROW(ChoosePassingCards(DifficultyLevel::Normal, Cards("C2 C3")), std::invalid_argument);
}

// The fast choices agree with the literal rules: sort the list, take from its end or its front.
TEST(BotPolicy, FastChoicesMatchSortingTheHand) {
    SeededRandom random(99);
    for (int round = 0; round < 2000; ++round) {
        CardSet hand;
        // Gives sizes from 3, the fewest cards that can be passed, up to a full hand of 13.
        const int size = 3 + random.NextInt(11);
        // Drawing a card already held leaves the size unchanged, so the loop goes on until enough
        // different cards are in.
        while (hand.Size() < size) {
            hand.Add(CardData::FromIndex(random.NextInt(kDeckSize)));
        }
        std::vector<CardData> list = hand.ToVector();
        std::sort(list.begin(), list.end(), PassOrderBefore);
        const std::array<CardData, 3> normal = ChoosePassingCards(DifficultyLevel::Normal, hand);
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(normal[k], list[list.size() - 1 - k]) << hand.ToString();
        }
        const std::vector<CardData> natural = hand.ToVector();
        const std::array<CardData, 3> easy = ChoosePassingCards(DifficultyLevel::Easy, hand);
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(easy[k], natural[natural.size() - 1 - k]) << hand.ToString();
        }

        // A discard from any set of legal cards: the first in discard order.
        std::sort(list.begin(), list.end(), DiscardOrderBefore);
        // Picks a suit the hand may be void in: a hand with clubs but no diamonds gets D5, one
        // without clubs gets C5. A hand with both suits can follow and is skipped below.
        const CardData led(hand.HasSuit(Suits::CLUBS) ? Suits::DIAMONDS : Suits::CLUBS, Ranks::FIVE);
        if (!hand.HasSuit(led.Suit)) {
            const CardData trick[] = {led};
            // The hand serves as its own legal set, so first-trick limits play no part here even
            // when it has 13 cards.
            ASSERT_EQ(ChooseNormalPlay(hand, hand, trick), list.front()) << hand.ToString();
        }
    }
}

} // namespace
} // namespace hearts
