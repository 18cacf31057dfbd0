#pragma once

// The card vocabulary shared by the rules, the engine components and the save file. The numeric
// values of every enumeration are stored in the save file and must never change.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hearts {

enum class Suits : std::uint8_t { CLUBS = 0, DIAMONDS, SPADES, HEARTS };

// A rank's value is its strength: two lowest, ace highest. There are no values 0 and 1.
enum class Ranks : std::uint8_t {
    TWO = 2,
    THREE,
    FOUR,
    FIVE,
    SIX,
    SEVEN,
    EIGHT,
    NINE,
    TEN,
    JACK,
    QUEEN,
    KING,
    ACE
};

// Seat index. Play goes South, West, North, East; "left" is the next seat, "right" the previous one.
enum class PlayerPosition : int { South = 0, West, North, East };

enum class PassingCardsDirection : int { Left = 0, Right, Across };

enum class DifficultyLevel : int { Easy = 0, Normal = 1, Hard = 2 };

inline constexpr int kSeatCount = 4;
inline constexpr int kHandSize = 13;
inline constexpr int kDeckSize = 52;

inline constexpr bool IsValidSuit(int suit) {
    return suit >= 0 && suit <= 3;
}
inline constexpr bool IsValidRank(int rank) {
    return rank >= 2 && rank <= 14;
}

// The value of a card. Ordering is the natural hand order: suit first (clubs, diamonds, spades,
// hearts), then rank ascending.
struct CardData {
    Suits Suit = Suits::CLUBS;
    Ranks Rank = Ranks::TWO;

    constexpr CardData() = default;
    constexpr CardData(Suits suit, Ranks rank) : Suit(suit), Rank(rank) {}

    // Short text form: suit letter then rank ("SQ", "H10", "C2", "DJ").
    std::string ToString() const;

    // 1, -1 or 0: suit first, then rank.
    constexpr int CompareTo(const CardData& other) const {
        const int a = Key();
        const int b = other.Key();
        return a > b ? 1 : (a < b ? -1 : 0);
    }

    constexpr bool IsQueenSpades() const { return Suit == Suits::SPADES && Rank == Ranks::QUEEN; }
    constexpr bool IsJackDiamonds() const { return Suit == Suits::DIAMONDS && Rank == Ranks::JACK; }
    constexpr bool IsHearts() const { return Suit == Suits::HEARTS; }

    // 0 … 51 in natural order (clubs two = 0, hearts ace = 51).
    constexpr int Index() const { return static_cast<int>(Suit) * 13 + static_cast<int>(Rank) - 2; }
    static constexpr CardData FromIndex(int index) {
        return CardData(static_cast<Suits>(index / 13), static_cast<Ranks>(index % 13 + 2));
    }

    friend constexpr bool operator==(const CardData& a, const CardData& b) = default;
    friend constexpr bool operator<(const CardData& a, const CardData& b) { return a.CompareTo(b) < 0; }
    friend constexpr bool operator>(const CardData& a, const CardData& b) { return a.CompareTo(b) > 0; }
    friend constexpr bool operator<=(const CardData& a, const CardData& b) { return a.CompareTo(b) <= 0; }
    friend constexpr bool operator>=(const CardData& a, const CardData& b) { return a.CompareTo(b) >= 0; }

private:
    constexpr int Key() const { return static_cast<int>(Suit) * 16 + static_cast<int>(Rank); }
};

inline constexpr CardData kTwoOfClubs{Suits::CLUBS, Ranks::TWO};
inline constexpr CardData kQueenOfSpades{Suits::SPADES, Ranks::QUEEN};
inline constexpr CardData kJackOfDiamonds{Suits::DIAMONDS, Ranks::JACK};

// Enumeration names, as used in object names and the session log.
std::string_view ToString(Suits suit);                      // "CLUBS" … "HEARTS"
std::string_view ToString(Ranks rank);                      // "TWO" … "ACE"
std::string_view ToString(PlayerPosition position);         // "South" … "East"
std::string_view ToString(PassingCardsDirection direction); // "Left", "Right", "Across"
std::string_view ToString(DifficultyLevel level);           // "Easy", "Normal", "Hard"

std::string_view SuitLetter(Suits suit); // "C", "D", "S", "H"
std::string_view RankText(Ranks rank);   // "2" … "10", "J", "Q", "K", "A"

// "SPADES => QUEEN": the text of a card component.
std::string CardLongText(const CardData& card);
// "SPADES|QUEEN": the name given to a card object.
std::string CardObjectName(const CardData& card);

// Short texts of `cards` in the given order, each followed by a comma: "C2,HQ," (none: "").
std::string CardListText(std::span<const CardData> cards);

// Reads the short text form back ("SQ" -> queen of spades); nullopt for anything else.
std::optional<CardData> ParseCard(std::string_view text);

} // namespace hearts
