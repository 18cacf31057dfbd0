#include "core/rules/BotPolicy.h"

#include "core/rules/TrickState.h"

#include <bit>
#include <stdexcept>

namespace hearts {

namespace {

constexpr int kQueen = static_cast<int>(Ranks::QUEEN);

// Rank ties in the discard and pass orders: from queen up the spade leads, then by suit value.
constexpr std::array<Suits, 4> kTiesHighFirst{Suits::SPADES, Suits::HEARTS, Suits::DIAMONDS, Suits::CLUBS};
constexpr std::array<Suits, 4> kTiesLowFirst{Suits::HEARTS, Suits::SPADES, Suits::DIAMONDS, Suits::CLUBS};

const std::array<Suits, 4>& TieOrder(int rank) {
    return rank >= kQueen ? kTiesHighFirst : kTiesLowFirst;
}

// Position of a card among the cards of its rank in the pass order (0 comes first).
int TiePlace(const CardData& c) {
    const std::array<Suits, 4>& order = TieOrder(static_cast<int>(c.Rank));
    int place = 0;
    while (order[static_cast<std::size_t>(place)] != c.Suit) {
        ++place;
    }
    return place;
}

} // namespace

bool PassOrderBefore(const CardData& a, const CardData& b) {
    if (a.Rank != b.Rank) {
        return a.Rank > b.Rank;
    }
    return TiePlace(a) < TiePlace(b);
}

bool DiscardOrderBefore(const CardData& a, const CardData& b) {
    if (a.IsQueenSpades() || b.IsQueenSpades()) {
        return a.IsQueenSpades() && !b.IsQueenSpades();
    }
    return PassOrderBefore(a, b);
}

CardData ChooseEasyPlay(CardSet legal) {
    return legal.Lowest();
}

CardData ChooseNormalPlay(CardSet hand, CardSet legal, std::span<const CardData> trick) {
    return NormalPlayOf(legal, hand.Size() == kHandSize, TrickState::Of(trick));
}

CardData ChoosePlayCard(DifficultyLevel level, CardSet hand, CardSet legal, std::span<const CardData> trick) {
    if (level == DifficultyLevel::Easy) {
        return ChooseEasyPlay(legal);
    }
    return ChooseNormalPlay(hand, legal, trick);
}

std::array<CardData, 3> ChoosePassingCards(DifficultyLevel level, CardSet hand) {
    const std::uint64_t withoutTwo = hand.Bits() & (hand.Bits() - 1);
    if ((withoutTwo & (withoutTwo - 1)) == 0) { // fewer than three cards
        throw std::invalid_argument("Not enough cards to pass");
    }
    std::array<CardData, 3> chosen{};
    std::size_t n = 0;
    if (level == DifficultyLevel::Easy) {
        for (; n < chosen.size(); ++n) {
            chosen[n] = hand.Highest();
            hand.Remove(chosen[n]);
        }
        return chosen;
    }
    // The end of the hand in pass order: lowest rank first, and within a rank the reverse of the
    // pass order's tie rule. Below the queen that is clubs, diamonds, spades, hearts: bit order in the
    // rank's column. From the queen up hearts come before spades.
    constexpr std::uint64_t kRankColumn = 0x0001000100010001ull;
    const auto take = [&](Suits suit, int rank) { chosen[n++] = CardData(suit, static_cast<Ranks>(rank)); };
    for (std::uint32_t ranks = rules_detail::AllRanks(hand); n < chosen.size(); ranks &= ranks - 1) {
        const int rank = std::countr_zero(ranks);
        std::uint64_t column = (hand.Bits() >> rank) & kRankColumn;
        const bool heartsBeforeSpades = rank >= kQueen && (column >> 32) == 0x10001u;
        if (heartsBeforeSpades) {
            column &= 0xFFFFFFFFull;
        }
        for (; column != 0 && n < chosen.size(); column &= column - 1) {
            take(static_cast<Suits>(std::countr_zero(column) >> 4), rank);
        }
        if (heartsBeforeSpades) {
            for (Suits suit : {Suits::HEARTS, Suits::SPADES}) {
                if (n < chosen.size()) {
                    take(suit, rank);
                }
            }
        }
    }
    return chosen;
}

} // namespace hearts
