/*
 * Checks scoring from single cards up to whole hands. CardPoints, ScoreTrick and PenaltyPoints are
 * tested on their own, then HandTally is fed tricks one at a time through the Tally helper and its
 * scores, marks and moon state are compared. RuleOptions lists the jack of diamonds rule first and
 * the moon rule second. A tally depends on the order of its tricks, since a jack taken before the
 * moon ends differently from one taken after it.
 */
#include "core/rules/Scoring.h"
#include "core/rules/HandTally.h"

#include "core_rules/TestCards.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace hearts {
namespace {

using test::Card;
using test::Cards;

TEST(Scoring, CardPoints) {
    const struct {
        const char* card;
        int withJack;
        int withoutJack;
    } cases[] = {
        {"SQ", 13, 13}, {"DJ", -10, 0}, {"H2", 1, 1}, {"HA", 1, 1},
        {"HQ", 1, 1},   {"SK", 0, 0},   {"C2", 0, 0}, {"DQ", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardPoints(Card(c.card), true), c.withJack) << c.card;
        EXPECT_EQ(CardPoints(Card(c.card), false), c.withoutJack) << c.card;
    }
    // Thirteen hearts at one point each plus thirteen for the queen of spades. The moon cases
    // below rely on this total of 26.
    int total = 0;
    for (CardData c : CardSet::FullDeck()) {
        total += CardPoints(c, false);
    }
    EXPECT_EQ(total, 26);
}

// The jack lowers the points but leaves the heart count alone: with the rule on, DJ and H5 give 1
// - 10 = -9 points and still one heart.
TEST(Scoring, ScoreTrick) {
    const struct {
        const char* cards;
        bool jack;
        TrickScore expected;
    } cases[] = {
        {"SQ H2 H9 C4", false, {15, 2, static_cast<int>(Marks::QUEEN_OF_SPADES)}},
        {"DJ H5 D2 D3", true, {-9, 1, static_cast<int>(Marks::JACK_OF_DIAMONDS)}},
        {"DJ H5 D2 D3", false, {1, 1, 0}},
        {"DJ SQ D2 D3", true, {3, 0, Marks::QUEEN_OF_SPADES | Marks::JACK_OF_DIAMONDS}},
        {"C2 C3 C4 C5", true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TrickScore s = ScoreTrick(Cards(c.cards), c.jack);
        EXPECT_EQ(s.points, c.expected.points) << c.cards;
        EXPECT_EQ(s.hearts, c.expected.hearts) << c.cards;
        EXPECT_EQ(s.marks, c.expected.marks) << c.cards;
    }
}

// The queen counts 13 and each heart 1, so SQ with H4 gives 14, while a trick whose only special
// card is the jack gives 0.
TEST(Scoring, PenaltyPointsIgnoreTheJack) {
    EXPECT_EQ(PenaltyPoints(test::CardList("D10 H2 D3")), 1);
    EXPECT_EQ(PenaltyPoints(test::CardList("S10 SQ H4")), 14);
    EXPECT_EQ(PenaltyPoints(test::CardList("DJ D2 D3")), 0);
}

// The hearts and the queen of spades in four tricks.
const char* const kMoonTricks[] = {"H2 H3 H4 H5", "H6 H7 H8 H9", "H10 HJ HQ HK", "HA SQ C2 C3"};

struct TallyStep {
    int winner;
    const char* cards;
};

// Plays the steps in order into a new tally. If moonStep is given, it receives the index of the
// step whose AddTrick reported the moon, and it keeps its old value when none did.
HandTally Tally(RuleOptions options, const std::vector<TallyStep>& steps, int* moonStep = nullptr) {
    HandTally tally(options);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (tally.AddTrick(steps[i].winner, Cards(steps[i].cards)).moonShot && moonStep) {
            *moonStep = static_cast<int>(i);
        }
    }
    return tally;
}

// The four tricks bring 4, 4, 4 and 14 points, so the moon is complete only at the last one, index
// 3.
std::vector<TallyStep> MoonBy(int seat) {
    std::vector<TallyStep> steps;
    for (const char* t : kMoonTricks) {
        steps.push_back({seat, t});
    }
    return steps;
}

// With the rule on, the shooter's 26 drops to 0 and the others get 26. With it off, the same
// tricks leave 26 on the taker and no MOON_SHOT mark.
TEST(HandTally, ShootTheMoonGivesEveryOtherSeat26) {
    int moonStep = -1;
    const HandTally on = Tally({false, true}, MoonBy(2), &moonStep);
    EXPECT_EQ(on.Scores(), (std::array<int, 4>{26, 26, 0, 26}));
    EXPECT_EQ(moonStep, 3);
    EXPECT_EQ(on.MoonShooter(), 2);
    EXPECT_EQ(on.MarksOf(2), Marks::QUEEN_OF_SPADES | Marks::MOON_SHOT);
    EXPECT_EQ(on.MarksOf(0), 0);

    const HandTally off = Tally({false, false}, MoonBy(2));
    EXPECT_EQ(off.Scores(), (std::array<int, 4>{0, 0, 26, 0}));
    EXPECT_FALSE(off.IsShotTheMoon());
    EXPECT_EQ(off.MarksOf(2), static_cast<int>(Marks::QUEEN_OF_SPADES));
}

TEST(HandTally, JackOfDiamondsAroundTheMoon) {
    const RuleOptions both{true, true};
    // Taken by another seat before the moon: replaced by 26.
    std::vector<TallyStep> before{{1, "DJ D2 D3 D4"}};
    // The jack's trick must come first: seat 1 stands at -10 when the moon is shot, and that score
    // is overwritten with 26, not added to. The mark and the collected flag survive.
    for (const TallyStep& s : MoonBy(0)) {
        before.push_back(s);
    }
    EXPECT_EQ(Tally(both, before).Scores(), (std::array<int, 4>{0, 26, 26, 26}));
    EXPECT_TRUE(Tally(both, before).JackDiamondsCollected(1));
    EXPECT_EQ(Tally(both, before).MarksOf(1), static_cast<int>(Marks::JACK_OF_DIAMONDS));

    // Taken after the moon: still counts for its taker.
    std::vector<TallyStep> after = MoonBy(0);
    // The adjustment has already been made by now, so the jack is taken off the new score: 26 - 10
    // = 16.
    after.push_back({3, "DJ D2 D3 D4"});
    EXPECT_EQ(Tally(both, after).Scores(), (std::array<int, 4>{0, 26, 26, 16}));

    // Taken by the shooter before the moon: 26 - 10 - 26.
    std::vector<TallyStep> shooter{{0, "DJ D2 D3 D4"}};
    for (const TallyStep& s : MoonBy(0)) {
        shooter.push_back(s);
    }
    const HandTally t = Tally(both, shooter);
    EXPECT_EQ(t.Scores(), (std::array<int, 4>{-10, 26, 26, 26}));
    EXPECT_EQ(t.MarksOf(0), Marks::QUEEN_OF_SPADES | Marks::JACK_OF_DIAMONDS | Marks::MOON_SHOT);

    // Rule off: no points, no mark, not collected.
    const HandTally noJack = Tally({false, false}, {{1, "DJ D2 D3 D4"}});
    EXPECT_EQ(noJack.Score(1), 0);
    EXPECT_EQ(noJack.MarksOf(1), 0);
    EXPECT_FALSE(noJack.JackDiamondsCollected(1));
    // The cards are still recorded as taken even when they score nothing.
    EXPECT_EQ(noJack.Taken(1), Cards("DJ D2 D3 D4"));
}

// Seat 0 has twelve hearts for 12 points, and seat 1 has the last heart and the queen for 1 + 13 =
// 14. Neither has the full set, so the scores stay as counted.
TEST(HandTally, SplitPointsNeverShootTheMoon) {
    const HandTally t = Tally(
        {true, true}, {{0, "H2 H3 H4 H5"}, {0, "H6 H7 H8 H9"}, {0, "H10 HJ HQ HK"}, {1, "HA SQ C2 C3"}});
    EXPECT_FALSE(t.IsShotTheMoon());
    EXPECT_EQ(t.Scores(), (std::array<int, 4>{12, 14, 0, 0}));
    EXPECT_EQ(t.HeartsCollected(0), 12);
    EXPECT_TRUE(t.QueenOfSpadesCollected(1));
}

TEST(HandTally, AResumedSheetGoesOnFromTheRecordedLines) {
    const RuleOptions both{true, true};
    // Seat 1 holds twelve hearts and the queen; the last heart completes the moon after the resume.
    std::array<HandTally::Seat, 4> seats{};
    // The values are score, hearts, marks, queen taken and jack taken. They have to agree with
    // each other: 12 hearts + 13 for the queen = 25.
    seats[1] = {25, 12, static_cast<int>(Marks::QUEEN_OF_SPADES), true, false};
    seats[3] = {-10, 0, static_cast<int>(Marks::JACK_OF_DIAMONDS), false, true};
    // The last argument says whether the moon was already shot before the resume.
    HandTally resumed(both, seats, false);
    // The thirteenth heart brings seat 1 to 26, which becomes 0. Seat 3's -10 from the jack is
    // replaced by 26.
    EXPECT_TRUE(resumed.AddTrick(1, Cards("HA C2 C3 C4")).moonShot);
    EXPECT_EQ(resumed.Scores(), (std::array<int, 4>{26, 0, 26, 26}));
    EXPECT_EQ(resumed.MoonShooter(), 1);
    EXPECT_TRUE(resumed.JackDiamondsCollected(3));

    // The moon was shot before the resume: it is not shot again, and the shooter is known.
    seats[1] = {0, 13, Marks::QUEEN_OF_SPADES | Marks::MOON_SHOT, true, false};
    seats[0] = seats[2] = seats[3] = {26, 0, 0, false, false};
    HandTally after(both, seats, true);
    EXPECT_TRUE(after.IsShotTheMoon());
    EXPECT_EQ(after.MoonShooter(), 1);
    // Seat 1 still has thirteen hearts and the queen, so only the remembered moon keeps this
    // pointless trick from adjusting the scores a second time.
    EXPECT_FALSE(after.AddTrick(1, Cards("C5 C6 C7 C8")).moonShot);
    EXPECT_EQ(after.Scores(), (std::array<int, 4>{26, 0, 26, 26}));
    const HandTally::Seat line = after.SeatOf(1);
    EXPECT_EQ(line.marks, Marks::QUEEN_OF_SPADES | Marks::MOON_SHOT);
    EXPECT_EQ(line.hearts, 13);
}

// The shooter needs all thirteen hearts and the queen in the same seat, otherwise the answer is
// -1. ApplyShootTheMoon then takes 26 from the shooter and sets the others to 26 whatever they
// had, so -10 and 3 both become 26.
TEST(Scoring, MoonShooterAndAdjustment) {
    const std::array<int, 4> hearts{0, 13, 0, 0};
    EXPECT_EQ(MoonShooter(hearts, std::array<bool, 4>{false, true, false, false}), 1);
    EXPECT_EQ(MoonShooter(hearts, std::array<bool, 4>{true, false, false, false}), -1);
    std::array<int, 4> scores{-10, 26, 0, 3};
    ApplyShootTheMoon(scores, hearts);
    EXPECT_EQ(scores, (std::array<int, 4>{26, 0, 26, 26}));
}

} // namespace
} // namespace hearts
