/*
 * Turns the card enumerations and card values into text and reads the short card form back. The
 * names sit in constant tables indexed by enumeration value, and lookups go through one
 * bounds-checked helper. The longer texts are built from those lookups, while ParseCard searches
 * the same tables in reverse, so the two directions agree.
 */
#include "core/rules/CardTypes.h"

#include <array>

namespace hearts {

namespace {

// The order of each table must follow the numeric values of its enumeration, since the value
// itself is the index.
constexpr std::array<std::string_view, 4> kSuitNames{"CLUBS", "DIAMONDS", "SPADES", "HEARTS"};
constexpr std::array<std::string_view, 4> kSuitLetters{"C", "D", "S", "H"};
constexpr std::array<std::string_view, 13> kRankNames{
    "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN", "JACK", "QUEEN", "KING", "ACE"};
// Used for writing and for parsing, so a changed text here also changes what ParseCard accepts.
constexpr std::array<std::string_view, 13> kRankTexts{"2", "3",  "4", "5", "6", "7", "8",
                                                      "9", "10", "J", "Q", "K", "A"};
constexpr std::array<std::string_view, 4> kPositionNames{"South", "West", "North", "East"};
constexpr std::array<std::string_view, 3> kDirectionNames{"Left", "Right", "Across"};
constexpr std::array<std::string_view, 3> kLevelNames{"Easy", "Normal", "Hard"};

// Out-of-range values (a corrupt save file cast into an enum) read as "" rather than crashing.
template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
    // The views refer to string literals, so they stay valid for the whole run.
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)]
                                                             : std::string_view{};
}

} // namespace

std::string_view ToString(Suits suit) {
    return NameAt(kSuitNames, static_cast<int>(suit));
}
std::string_view ToString(Ranks rank) {
    // Ranks start at 2, so the index is the value less two: TWO gives 0 and ACE (14) gives 12. A
    // rank of 0 gives -2 and reads as "".
    return NameAt(kRankNames, static_cast<int>(rank) - 2);
}
std::string_view ToString(PlayerPosition position) {
    return NameAt(kPositionNames, static_cast<int>(position));
}
std::string_view ToString(PassingCardsDirection direction) {
    return NameAt(kDirectionNames, static_cast<int>(direction));
}
std::string_view ToString(DifficultyLevel level) {
    return NameAt(kLevelNames, static_cast<int>(level));
}

std::string_view SuitLetter(Suits suit) {
    return NameAt(kSuitLetters, static_cast<int>(suit));
}
std::string_view RankText(Ranks rank) {
    return NameAt(kRankTexts, static_cast<int>(rank) - 2);
}

// An invalid suit or rank adds nothing, so the text may be shorter than two characters, and
// ParseCard then rejects it.
std::string CardData::ToString() const {
    std::string text(SuitLetter(Suit));
    text += RankText(Rank);
    return text;
}

std::string CardLongText(const CardData& card) {
    std::string text(ToString(card.Suit));
    text += " => ";
    text += ToString(card.Rank);
    return text;
}

std::string CardObjectName(const CardData& card) {
    std::string text(ToString(card.Suit));
    text += '|';
    text += ToString(card.Rank);
    return text;
}

std::string CardListText(std::span<const CardData> cards) {
    std::string text;
    for (const CardData& c : cards) {
        text += c.ToString();
        text += ',';
    }
    return text;
}

// The first character is the suit and all the rest must equal a rank text. "H10" splits into "H"
// and "10", found at position 8, which gives rank 10. Matching is exact, so "sq" and "SQ," both
// yield nullopt; an item from CardListText must lose its comma first.
std::optional<CardData> ParseCard(std::string_view text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    const std::string_view letter = text.substr(0, 1);
    const std::string_view rank = text.substr(1);
    for (int s = 0; s < 4; ++s) {
        if (kSuitLetters[static_cast<std::size_t>(s)] != letter) {
            continue;
        }
        for (int r = 0; r < 13; ++r) {
            if (kRankTexts[static_cast<std::size_t>(r)] == rank) {
                return CardData(static_cast<Suits>(s), static_cast<Ranks>(r + 2));
            }
        }
    }
    return std::nullopt;
}

} // namespace hearts
