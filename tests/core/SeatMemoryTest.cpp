#include "core/SeatMemory.h"

#include <gtest/gtest.h>

using namespace hearts;

namespace {

CardData C(const char* text) {
    return *ParseCard(text);
}

// A hand of `size` cards none of which has been played in the tricks below.
CardSet HandOf(int size) {
    CardSet hand;
    for (int i = 51; hand.Size() < size; --i) {
        hand.Add(CardData::FromIndex(i));
    }
    return hand;
}

} // namespace

TEST(SeatMemory, ViewsTheHandAsFarAsItWasSeen) {
    const int record = 0;
    const int nextHand = 0;
    const std::vector<PlayRecord> trick1{{3, C("C2")}, {0, C("C5")}, {1, C("CK")}, {2, C("C9")}};

    SeatMemory seen;
    seen.Passed(&record, 1, CardSet{C("HA"), C("HK"), C("SQ")});
    for (const PlayRecord& p : trick1) {
        seen.Saw(&record, p.seat, p.card);
    }
    seen.Saw(&record, 1, C("D3")); // West leads the second trick; North (seat 2) is to play

    const std::vector<CardData> table{C("D3")};
    const HardView full = seen.ViewOf(&record, 2, HandOf(12), table, false);
    EXPECT_TRUE(full.historyComplete);
    EXPECT_EQ(full.history, trick1);
    EXPECT_EQ(full.passedTo, 1);
    EXPECT_EQ(full.trick, table);

    // The table disagrees with what was seen: only the table is trusted.
    const HardView other = seen.ViewOf(&record, 2, HandOf(12), std::vector<CardData>{C("D4")}, false);
    EXPECT_FALSE(other.historyComplete);
    EXPECT_TRUE(other.history.empty());
    EXPECT_EQ(other.passedTo, -1);

    // A new hand record: nothing of the last hand is used.
    const HardView fresh = seen.ViewOf(&nextHand, 3, HandOf(13), {}, false);
    EXPECT_TRUE(fresh.historyComplete);
    EXPECT_TRUE(fresh.history.empty());
    EXPECT_EQ(fresh.passedTo, -1);

    // A hand resumed at the third trick: the trick seen since is kept, the earlier one is unknown.
    SeatMemory resumed;
    for (const PlayRecord& p : trick1) {
        resumed.Saw(&record, p.seat, p.card);
    }
    const HardView partly = resumed.ViewOf(&record, 1, HandOf(10), {}, true);
    EXPECT_FALSE(partly.historyComplete);
    EXPECT_EQ(partly.history, trick1);
    EXPECT_TRUE(partly.heartsBroken);
}
