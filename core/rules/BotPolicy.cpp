#include "core/rules/BotPolicy.h"

#include "core/rules/Scoring.h"

#include <bit>
#include <stdexcept>

namespace hearts {

namespace {

constexpr int kQueen = static_cast<int>(Ranks::QUEEN);

constexpr int HighBit(std::uint32_t lane) {
    return 31 - std::countl_zero(lane);
}
constexpr int LowBit(std::uint32_t lane) {
    return std::countr_zero(lane);
}
constexpr std::uint32_t Below(int rank) {
    return (std::uint32_t{1} << rank) - 1;
}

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

std::uint32_t AllRanks(CardSet cards) {
    return cards.RankBits(Suits::CLUBS) | cards.RankBits(Suits::DIAMONDS) | cards.RankBits(Suits::SPADES) |
           cards.RankBits(Suits::HEARTS);
}

CardData FirstOfRank(CardSet cards, int rank, const std::array<Suits, 4>& suitOrder) {
    for (Suits s : suitOrder) {
        const CardData c(s, static_cast<Ranks>(rank));
        if (cards.Contains(c)) {
            return c;
        }
    }
    return cards.Lowest(); // unreachable when `rank` is held
}

CardData NormalLead(CardSet legal) {
    const int rank = LowBit(AllRanks(legal));
    for (int s = 0; s < 4; ++s) {
        const CardData c(static_cast<Suits>(s), static_cast<Ranks>(rank));
        if (legal.Contains(c)) {
            return c;
        }
    }
    return legal.Lowest();
}

CardData NormalFollow(CardSet hand, CardSet legal, std::span<const CardData> trick) {
    const Suits led = trick.front().Suit;
    const std::uint32_t lane = legal.RankBits(led);
    int highest = static_cast<int>(trick.front().Rank);
    for (std::size_t i = 1; i < trick.size(); ++i) {
        if (trick[i].Suit == led && static_cast<int>(trick[i].Rank) > highest) {
            highest = static_cast<int>(trick[i].Rank);
        }
    }
    const auto card = [led](int rank) { return CardData(led, static_cast<Ranks>(rank)); };
    const int top = HighBit(lane);
    const int low = LowBit(lane);
    if (hand.Size() == kHandSize) {
        return card(top);
    }
    if (trick.size() < 3) {
        return low > highest ? card(low) : card(HighBit(lane & Below(highest)));
    }
    if (PenaltyPoints(trick) > 0 && low < highest) {
        return card(HighBit(lane & Below(highest)));
    }
    if (card(top).IsQueenSpades() && legal.Size() >= 2) {
        return card(HighBit(lane & Below(top)));
    }
    return card(top);
}

CardData NormalDiscard(CardSet legal) {
    if (legal.Contains(kQueenOfSpades)) {
        return kQueenOfSpades;
    }
    const int rank = HighBit(AllRanks(legal));
    return FirstOfRank(legal, rank, TieOrder(rank));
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
    if (trick.empty()) {
        return NormalLead(legal);
    }
    if (legal.Lowest().Suit == trick.front().Suit) {
        return NormalFollow(hand, legal, trick);
    }
    return NormalDiscard(legal);
}

CardData ChoosePlayCard(DifficultyLevel level, CardSet hand, CardSet legal, std::span<const CardData> trick) {
    if (level == DifficultyLevel::Easy) {
        return ChooseEasyPlay(legal);
    }
    return ChooseNormalPlay(hand, legal, trick);
}

std::array<CardData, 3> ChoosePassingCards(DifficultyLevel level, CardSet hand) {
    if (hand.Size() < 3) {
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
    // pass order's tie rule.
    for (int rank = 2; rank <= 14 && n < chosen.size(); ++rank) {
        const std::array<Suits, 4>& ties = TieOrder(rank);
        for (auto it = ties.rbegin(); it != ties.rend() && n < chosen.size(); ++it) {
            const CardData c(*it, static_cast<Ranks>(rank));
            if (hand.Contains(c)) {
                chosen[n++] = c;
            }
        }
    }
    return chosen;
}

} // namespace hearts
