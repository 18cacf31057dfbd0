#include "core/rules/HardPlayer.h"

#include "core/rules/HandSimulator.h"
#include "core/rules/HardSeat.h"
#include "core/rules/Legal.h"

#include <gtest/gtest.h>

#include <string>

namespace hearts {
namespace {

CardData C(const char* text) {
    return *ParseCard(text);
}

CardSet Set(std::initializer_list<const char*> texts) {
    CardSet s;
    for (const char* t : texts) {
        s.Add(C(t));
    }
    return s;
}

// A finished trick: `leader` leads, the others follow in seat order.
void AddTrick(HardView& v, int leader, std::initializer_list<const char*> cards) {
    int seat = leader;
    for (const char* c : cards) {
        v.history.push_back(PlayRecord{seat, C(c)});
        seat = (seat + 1) % 4;
    }
}

// Every deal the search samples is a deal the view allows: the seat's own hand, the other seats'
// sizes, no card seen played, the suits shown void kept out, the passed cards with their receiver.
TEST(HardPlayer, SampledDealsKeepEverythingTheSeatKnows) {
    HardView v;
    v.seat = 0;                               // South, after one trick, second to play in the next
    AddTrick(v, 0, {"C2", "C9", "H5", "CK"}); // North shows void in clubs (and breaks hearts)
    v.heartsBroken = true;
    v.trick = {C("D4")}; // East leads the second trick
    v.hand = Set({"C3", "C4", "C5", "D2", "D3", "S2", "S3", "S4", "H2", "H3", "H4", "HA"});
    v.passedTo = 1;
    v.passed = Set({"SQ", "SK", "CA"});
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const Hands h = HardPlayer::SampleHands(v, seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(h[0], v.hand);
        EXPECT_EQ(h[1].Size(), 12);
        EXPECT_EQ(h[2].Size(), 12);
        EXPECT_EQ(h[3].Size(), 11); // East has played to this trick
        EXPECT_TRUE(h[1].ContainsAll(v.passed));
        EXPECT_FALSE(h[2].HasSuit(Suits::CLUBS));
        CardSet all = v.hand;
        for (int s = 1; s < 4; ++s) {
            EXPECT_FALSE(all.Intersects(h[static_cast<std::size_t>(s)]));
            all |= h[static_cast<std::size_t>(s)];
        }
        EXPECT_EQ(all, CardSet::FullDeck() - Set({"C2", "C9", "H5", "CK", "D4"}));
    }
}

// A hand resumed from a save: the earlier tricks were not seen, so the other seats are filled from
// every card the seat does not hold, and the pass is not used.
TEST(HardPlayer, ResumedHandsSampleFromEveryUnseenCard) {
    HardView v;
    v.seat = 2;
    v.historyComplete = false;
    v.hand = Set({"C3", "D5", "D9", "S2", "S7", "H8", "HK", "HA"});
    const Hands h = HardPlayer::SampleHands(v, 7);
    EXPECT_EQ(h[2], v.hand);
    for (int s : {0, 1, 3}) {
        EXPECT_EQ(h[static_cast<std::size_t>(s)].Size(), 8);
        EXPECT_FALSE(h[static_cast<std::size_t>(s)].Intersects(v.hand));
    }
}

struct PlayCase {
    const char* name;
    int seat;
    std::vector<const char*> trick;
    std::vector<const char*> hand;
    bool heartsBroken;
    const char* expected;
};

TEST(HardPlayer, PlaysWhatAStrongPlayerWould) {
    const PlayCase cases[] = {
        // Void in the led suit with the queen in hand: it goes now.
        {"sheds the queen", 3, {"D5", "D9", "DK"}, {"SQ", "S2", "C3", "C4", "H7", "H9", "HJ"}, true, "SQ"},
        // Last to a trick full of hearts, with a card to duck under the ten.
        {"ducks a trick with points", 3, {"H10", "H4", "H6"}, {"H2", "HK", "C2", "C5"}, true, "H2"},
        // The ace and king of spades would catch the queen when spades are led low.
        {"keeps off the queen", 1, {"S3"}, {"S2", "SK", "SA", "D2", "D3", "C6", "C7", "C8"}, false, "S2"},
    };
    const HardPlayer player;
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        HardView v;
        v.seat = c.seat;
        for (const char* t : c.trick) {
            v.trick.push_back(C(t));
        }
        for (const char* t : c.hand) {
            v.hand.Add(C(t));
        }
        v.heartsBroken = c.heartsBroken;
        v.historyComplete = false; // a position without its past
        EXPECT_EQ(player.ChoosePlay(v).ToString(), c.expected);
    }
}

// Whole hands in the simulator with Hard seats: every card is legal (the simulator checks), and a
// seed plays the same hand again.
TEST(HardPlayer, PlaysWholeHandsLegallyAndRepeatably) {
    HardPlayer::Settings quick;
    quick.samples = 12; // the sanitizers make full searches slow; the rules are the same
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        std::array<HandResult, 2> runs;
        for (HandResult& r : runs) {
            HandSimulator sim(RuleOptions{seed % 2 == 0, true});
            std::array<HardSeat, 2> hard{HardSeat(HardPlayer(quick)), HardSeat(HardPlayer(quick))};
            hard[0].SetRules(sim.Options());
            hard[1].SetRules(sim.Options());
            sim.SetPolicy(0, hard[0].Policy());
            sim.SetPolicy(2, hard[1].Policy());
            sim.SetLevel(1, DifficultyLevel::Normal);
            sim.SetLevel(3, DifficultyLevel::Easy);
            ASSERT_NO_THROW(r = sim.PlaySeeded(seed, static_cast<int>(seed % 4) + 1));
        }
        EXPECT_EQ(runs[0].plays, runs[1].plays);
        EXPECT_EQ(runs[0].scores, runs[1].scores);
    }
}

TEST(HardPlayer, PassesTheDangerAndMakesVoids) {
    // Short spades with the queen: the queen goes; two clubs: they go, leaving a void.
    const std::array<CardData, 3> a = HardPlayer::ChoosePass(
        Set({"SQ", "S4", "C9", "CK", "D2", "D5", "D8", "DJ", "H2", "H3", "H6", "H7", "H9"}));
    EXPECT_EQ(CardSet::OfCards(a), Set({"SQ", "C9", "CK"}));
    // Long low spades guard the queen: it stays, and the high hearts go.
    const std::array<CardData, 3> b = HardPlayer::ChoosePass(
        Set({"SQ", "S2", "S3", "S5", "S6", "C2", "C3", "D3", "D4", "D6", "HA", "HK", "H2"}));
    EXPECT_FALSE(CardSet::OfCards(b).Contains(kQueenOfSpades));
    EXPECT_TRUE(CardSet::OfCards(b).Contains(C("HA")));
    EXPECT_THROW(HardPlayer::ChoosePass(Set({"C2", "C3"})), std::invalid_argument);
}

} // namespace
} // namespace hearts
