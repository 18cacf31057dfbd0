#pragma once

// TrickState: what the cards on the table of the current trick add up to, kept up to date card by
// card, so the legal-play rule, the trick winner and the fixed-rule bots read it in a few
// instructions instead of walking the trick. The whole-hand simulator and the search run on it; the
// span-taking functions (LegalCards, ChooseNormalPlay, WinningPlayIndex) build one and give the same
// answers. A plain value; nothing allocates.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"

#include <bit>
#include <cstdint>
#include <span>

namespace hearts {

namespace rules_detail {

constexpr int HighBit(std::uint32_t lane) {
    return 31 - std::countl_zero(lane);
}
constexpr int LowBit(std::uint32_t lane) {
    return std::countr_zero(lane);
}
constexpr std::uint32_t Below(int rank) {
    return (std::uint32_t{1} << rank) - 1;
}
constexpr std::uint32_t AllRanks(CardSet cards) {
    const std::uint64_t b = cards.Bits();
    return static_cast<std::uint32_t>((b | (b >> 16) | (b >> 32) | (b >> 48)) & CardSet::kLaneMask);
}
constexpr bool HasTwoOrMore(CardSet cards) {
    return (cards.Bits() & (cards.Bits() - 1)) != 0;
}
// `condition ? a : b` without a branch (the compiler keeps some ternaries as jumps).
constexpr std::uint64_t Select(bool condition, std::uint64_t a, std::uint64_t b) {
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(condition);
    return (a & mask) | (b & ~mask);
}
constexpr int Select(bool condition, int a, int b) {
    return b ^ ((a ^ b) & -static_cast<int>(condition));
}

} // namespace rules_detail

struct TrickState {
    int count = 0;            // cards on the table, 0 … 4
    Suits led = Suits::CLUBS; // suit of the led card (when count > 0)
    int highest = 0;          // rank of the highest card of the led suit on the table (0: none yet)
    int winnerIndex = 0;      // play index of that card
    CardSet cards;            // the cards on the table

    constexpr void Add(const CardData& c) {
        const int rank = static_cast<int>(c.Rank);
        if (count == 0) {
            led = c.Suit;
        }
        if (c.Suit == led && rank > highest) { // always true for the led card
            highest = rank;
            winnerIndex = count;
        }
        cards.Add(c);
        ++count;
    }

    // Points on the table as the bots count them (hearts, the queen of spades; not the jack).
    constexpr bool HasPenalty() const {
        return cards.Intersects(CardSet::FromBits((CardSet::kLaneMask << 48) |
                                                  (std::uint64_t{1} << CardSet::BitOf(kQueenOfSpades))));
    }

    static constexpr TrickState Of(std::span<const CardData> trick) {
        TrickState t;
        for (const CardData& c : trick) {
            t.Add(c);
        }
        return t;
    }
};

// The legal-play rule (see LegalCards) with the first trick told rather than counted.
constexpr CardSet LegalCardsOf(CardSet hand, bool firstTrick, const TrickState& trick, bool heartsBroken) {
    CardSet legal;
    if (trick.count == 0) {
        if (firstTrick && hand.Contains(kTwoOfClubs)) {
            return CardSet{kTwoOfClubs};
        }
        legal = heartsBroken ? hand : hand.WithoutSuit(Suits::HEARTS);
    } else {
        legal = hand.OfSuit(trick.led);
    }
    if (legal.Empty()) {
        legal = firstTrick ? hand.WithoutSuit(Suits::HEARTS).Without(kQueenOfSpades) : hand;
        if (legal.Empty()) {
            legal = hand;
        }
    }
    return legal;
}

// Normal's choice (see ChooseNormalPlay) on a trick state; `firstTrick` is "the hand holds 13 cards".
constexpr CardData NormalPlayOf(CardSet legal, bool firstTrick, const TrickState& trick) {
    using namespace rules_detail;
    constexpr std::uint64_t kRankColumn = 0x0001000100010001ull; // one rank, in all four suits
    const std::uint64_t bits = legal.Bits();
    if (trick.count == 0) {
        // Lowest rank; on equal ranks the lower suit.
        const int rank = LowBit(AllRanks(legal));
        const int suit = std::countr_zero((bits >> rank) & kRankColumn) >> 4;
        return CardData(static_cast<Suits>(suit), static_cast<Ranks>(rank));
    }
    const Suits led = trick.led;
    if ((std::countr_zero(bits) >> 4) == static_cast<int>(led)) {
        const std::uint32_t lane = legal.RankBits(led);
        const auto card = [led](int rank) { return CardData(led, static_cast<Ranks>(rank)); };
        const int top = HighBit(lane);
        if (firstTrick) {
            return card(top);
        }
        const int highest = trick.highest;
        const int low = LowBit(lane);
        if (trick.count < 3) {
            return low > highest ? card(low) : card(HighBit(lane & Below(highest)));
        }
        if (low < highest && trick.HasPenalty()) {
            return card(HighBit(lane & Below(highest)));
        }
        if (led == Suits::SPADES && top == static_cast<int>(Ranks::QUEEN) && HasTwoOrMore(legal)) {
            return card(HighBit(lane & Below(top)));
        }
        return card(top);
    }
    // Void in the led suit: the queen of spades, else the highest rank; on equal ranks from the queen
    // up the spade first, then hearts, diamonds, clubs (below the queen: hearts, spades, diamonds,
    // clubs, which is the highest bit of the rank's column).
    if (legal.Contains(kQueenOfSpades)) {
        return kQueenOfSpades;
    }
    const int rank = HighBit(AllRanks(legal));
    const std::uint64_t column = (bits >> rank) & kRankColumn;
    const bool spadeFirst = rank >= static_cast<int>(Ranks::QUEEN) && ((column >> 32) & 1u) != 0;
    const int suit = spadeFirst ? static_cast<int>(Suits::SPADES) : (63 - std::countl_zero(column)) >> 4;
    return CardData(static_cast<Suits>(suit), static_cast<Ranks>(rank));
}

// A fixed-rule bot's card (Hard plays as Normal here).
constexpr CardData FixedRulePlayOf(DifficultyLevel level, CardSet legal, bool firstTrick,
                                   const TrickState& trick) {
    return level == DifficultyLevel::Easy ? legal.Lowest() : NormalPlayOf(legal, firstTrick, trick);
}

} // namespace hearts
