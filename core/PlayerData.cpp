/*
 * Converts one seat's hand record and its cards to and from JSON. Writing appends straight to a
 * string, with the text of each card taken from a table, and `ToJson` parses that same text, so
 * the two forms cannot drift apart. Reading collects problems in a `RecordReader` and yields a
 * record only if there were none. What it checks concerns one record alone; how seats and hands
 * agree with each other is the concern of `MatchRecordRules`.
 */
#include "core/PlayerData.h"

#include "core/RecordReader.h"
#include "core/rules/CardSet.h"
#include "engine/Json.h"

#include <array>

namespace hearts {

namespace {

void WriteCardDataJson(std::string& out, const CardData& card) {
    out += "{\"Suit\":";
    engine::Json::appendInt(out, static_cast<int>(card.Suit));
    out += ",\"Rank\":";
    engine::Json::appendInt(out, static_cast<int>(card.Rank));
    out += '}';
}

// The text of every card of the deck, written once: the record of a hand is written at every trick.
class CardTexts {
public:
    // A card's slot is suit times 15 plus rank, so suit 2 with rank 14 lands in slot 44. Rank
    // values index the table as they are, and slots whose values are refused by the validity
    // checks keep an empty text, which `AppendCardDataJson` takes as the sign to write the card
    // itself.
    CardTexts() {
        for (int suit = 0; suit < kSuits; ++suit) {
            for (int rank = 0; rank < kRanks; ++rank) {
                std::string& text = texts_[static_cast<std::size_t>(suit * kRanks + rank)];
                if (IsValidSuit(suit) && IsValidRank(rank)) {
                    WriteCardDataJson(text, CardData(static_cast<Suits>(suit), static_cast<Ranks>(rank)));
                }
            }
        }
    }
    // Empty for a value outside the deck.
    const std::string& Of(const CardData& card) const {
        const int suit = static_cast<int>(card.Suit);
        const int rank = static_cast<int>(card.Rank);
        static const std::string none;
        return suit < kSuits && rank < kRanks ? texts_[static_cast<std::size_t>(suit * kRanks + rank)] : none;
    }

private:
    static constexpr int kSuits = 4;
    static constexpr int kRanks = 15;
    std::array<std::string, kSuits * kRanks> texts_;
};

} // namespace

void AppendCardDataJson(std::string& out, const CardData& card) {
    // Built on the first call and shared by all later ones.
    static const CardTexts texts;
    const std::string& text = texts.Of(card);
    if (text.empty()) {
        WriteCardDataJson(out, card); // not a card of the deck: written as it stands
    } else {
        out += text;
    }
}

std::optional<CardData> CardDataFromJson(const nlohmann::json& object) {
    RecordReader r(object, "card");
    int suit = -1;
    int rank = -1;
    r.Read("Suit", suit);
    r.Read("Rank", rank);
    // The numbers are checked while they are still plain integers, and only then cast to the
    // enums.
    if (!r.Ok() || !IsValidSuit(suit) || !IsValidRank(rank)) {
        return std::nullopt;
    }
    return CardData(static_cast<Suits>(suit), static_cast<Ranks>(rank));
}

// Text kept by `MatchRecordText` comes from here and is reused while two records compare equal, so
// a member added to this output must also count in the comparison, or a change to it would go
// unnoticed.
void PlayerData::AppendJson(std::string& out) const {
    out += "{\"CardsData\":[";
    for (std::size_t i = 0; i < CardsData.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendCardDataJson(out, CardsData[i]);
    }
    out += "],\"HeartsCollected\":";
    engine::Json::appendInt(out, HeartsCollected);
    out += ",\"Score\":";
    engine::Json::appendInt(out, Score);
    out += ",\"TotalScore\":";
    engine::Json::appendInt(out, TotalScore);
    out += ",\"Marks\":";
    engine::Json::appendInt(out, Marks);
    out += ",\"QueenOfSpadesCollected\":";
    engine::Json::appendBool(out, QueenOfSpadesCollected);
    out += ",\"JackDiamondsCollected\":";
    engine::Json::appendBool(out, JackDiamondsCollected);
    out += '}';
}

// The ordered JSON type keeps the members in the order in which they were written.
nlohmann::ordered_json PlayerData::ToJson() const {
    std::string text;
    AppendJson(text);
    return nlohmann::ordered_json::parse(text);
}

// `why` is set only on failure. A problem does not end the reading at once: the remaining members
// are still read, and the check at the end decides.
std::optional<PlayerData> PlayerData::FromJson(const nlohmann::json& object, std::string& why) {
    RecordReader r(object, "hand record");
    PlayerData d;
    if (const nlohmann::json* cards = r.Member("CardsData")) {
        if (!cards->is_array()) {
            r.Fail("CardsData is not a list");
        } else if (cards->size() > static_cast<std::size_t>(kHandSize)) {
            r.Fail("holds more than 13 cards");
        } else {
            CardSet seen;
            for (const nlohmann::json& c : *cards) {
                std::optional<CardData> card = CardDataFromJson(c);
                if (!card) {
                    r.Fail("holds a card outside the deck");
                    break;
                }
                // This finds a repeat within one seat's cards only. The same card held by two
                // seats passes here.
                if (seen.Contains(*card)) {
                    r.Fail("holds " + card->ToString() + " twice");
                    break;
                }
                seen.Add(*card);
                d.CardsData.push_back(*card);
            }
        }
    }
    r.Read("HeartsCollected", d.HeartsCollected);
    r.Read("Score", d.Score);
    r.Read("TotalScore", d.TotalScore);
    r.Read("Marks", d.Marks);
    r.Read("QueenOfSpadesCollected", d.QueenOfSpadesCollected);
    r.Read("JackDiamondsCollected", d.JackDiamondsCollected);
    // The limits are tested only when every member was read, so that a message never speaks of a
    // default value.
    if (r.Ok()) {
        if (d.HeartsCollected < 0 || d.HeartsCollected > 13) {
            r.Fail("has " + std::to_string(d.HeartsCollected) + " hearts");
        } else if (d.Marks < 0 || d.Marks > 7) {
            r.Fail("has unknown marks");
        } else if (d.Score < -kMaxHandPoints || d.Score > kMaxHandPoints) {
            r.Fail("has an impossible hand score");
        } else if (d.TotalScore < -kMaxTotal || d.TotalScore > kMaxTotal) {
            r.Fail("has an impossible total");
        }
    }
    if (!r.Ok()) {
        why = r.Why();
        return std::nullopt;
    }
    return d;
}

} // namespace hearts
