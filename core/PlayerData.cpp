#include "core/PlayerData.h"

#include "core/RecordReader.h"
#include "core/rules/CardSet.h"

namespace hearts {

nlohmann::ordered_json CardDataToJson(const CardData& card) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["Suit"] = static_cast<int>(card.Suit);
    j["Rank"] = static_cast<int>(card.Rank);
    return j;
}

std::optional<CardData> CardDataFromJson(const nlohmann::json& object) {
    RecordReader r(object, "card");
    int suit = -1;
    int rank = -1;
    r.Read("Suit", suit);
    r.Read("Rank", rank);
    if (!r.Ok() || !IsValidSuit(suit) || !IsValidRank(rank)) {
        return std::nullopt;
    }
    return CardData(static_cast<Suits>(suit), static_cast<Ranks>(rank));
}

nlohmann::ordered_json PlayerData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    for (const CardData& c : CardsData) {
        cards.push_back(CardDataToJson(c));
    }
    j["CardsData"] = std::move(cards);
    j["HeartsCollected"] = HeartsCollected;
    j["Score"] = Score;
    j["TotalScore"] = TotalScore;
    j["Marks"] = Marks;
    j["QueenOfSpadesCollected"] = QueenOfSpadesCollected;
    j["JackDiamondsCollected"] = JackDiamondsCollected;
    return j;
}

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
