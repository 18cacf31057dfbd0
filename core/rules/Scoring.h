#pragma once

// Card points, the marks a trick earns, and the Shoot-the-Moon adjustment.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"

#include <array>
#include <span>

namespace hearts {

// Bit flags of the badges a seat earns in a hand (stored as an int in the seat's hand record).
enum class Marks : int { QUEEN_OF_SPADES = 1, JACK_OF_DIAMONDS = 2, MOON_SHOT = 4 };

constexpr int operator|(Marks a, Marks b) {
    return static_cast<int>(a) | static_cast<int>(b);
}
constexpr int operator|(int marks, Marks mark) {
    return marks | static_cast<int>(mark);
}
constexpr bool HasMark(int marks, Marks mark) {
    return (marks & static_cast<int>(mark)) != 0;
}

// The two optional scoring rules of a hand.
struct RuleOptions {
    bool jackOfDiamonds = false; // the jack of diamonds counts -10
    bool shootTheMoon = false;   // taking every heart and the queen of spades shoots the moon
};

inline constexpr int kQueenOfSpadesPoints = 13;
inline constexpr int kJackOfDiamondsPoints = -10;
inline constexpr int kMoonPoints = 26;

// 13 for the queen of spades; -10 for the jack of diamonds when that rule is on; 1 for a heart; else 0.
constexpr int CardPoints(const CardData& card, bool jackOfDiamonds) {
    if (card.IsQueenSpades()) {
        return kQueenOfSpadesPoints;
    }
    if (card.IsJackDiamonds()) {
        return jackOfDiamonds ? kJackOfDiamondsPoints : 0;
    }
    return card.IsHearts() ? 1 : 0;
}

// What one taken trick adds to its winner's hand record (before any Shoot the Moon).
struct TrickScore {
    int points = 0; // sum of CardPoints
    int hearts = 0; // hearts among the cards
    int marks = 0;  // QUEEN_OF_SPADES when the queen is taken; JACK_OF_DIAMONDS when taken with the rule on
};

constexpr TrickScore ScoreTrick(CardSet cards, bool jackOfDiamonds) {
    TrickScore score;
    score.hearts = cards.OfSuit(Suits::HEARTS).Size();
    score.points = score.hearts;
    if (cards.Contains(kQueenOfSpades)) {
        score.points += kQueenOfSpadesPoints;
        score.marks |= static_cast<int>(Marks::QUEEN_OF_SPADES);
    }
    if (jackOfDiamonds && cards.Contains(kJackOfDiamonds)) {
        score.points += kJackOfDiamondsPoints;
        score.marks |= static_cast<int>(Marks::JACK_OF_DIAMONDS);
    }
    return score;
}

// Points of the cards on the table as a computer player counts them: 1 per heart, 13 for the queen
// of spades; the jack of diamonds is not counted.
int PenaltyPoints(std::span<const CardData> cards);

// The seat that now holds all 13 hearts and the queen of spades, or -1. Inline: every trick that
// takes a heart asks.
constexpr int MoonShooter(std::span<const int, kSeatCount> heartsCollected,
                          std::span<const bool, kSeatCount> queenOfSpadesCollected) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        if (heartsCollected[i] == kHandSize && queenOfSpadesCollected[i]) {
            return seat;
        }
    }
    return -1;
}

// The moment the moon is shot: the seat that took hearts (the shooter) loses 26; every other
// seat's hand score becomes exactly 26, replacing what it had (a -10 jack of diamonds included).
void ApplyShootTheMoon(std::span<int, kSeatCount> scores, std::span<const int, kSeatCount> heartsCollected);

} // namespace hearts
