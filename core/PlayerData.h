#pragma once
// One seat's record of one hand (Player::Data): its cards, the points and hearts it took, its match
// total after the hand and its badges. The match history keeps one per seat per hand; the last one
// of each seat is the very object the seat updates while the hand is played, so records are shared.

#include "core/rules/CardTypes.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hearts {

struct PlayerData {
    std::vector<CardData> CardsData; // the hand, in hand order
    int HeartsCollected = 0;
    int Score = 0;      // points taken in this hand
    int TotalScore = 0; // match total up to and including this hand
    int Marks = 0;      // bit set of Marks
    bool QueenOfSpadesCollected = false;
    bool JackDiamondsCollected = false;

    // Limits of a readable record: anything beyond them cannot come from play.
    static constexpr int kMaxHandPoints = 100;
    static constexpr int kMaxTotal = 1000000;

    // The record as the save file holds it (compact JSON text), appended to `out`.
    void AppendJson(std::string& out) const;
    nlohmann::ordered_json ToJson() const;
    friend bool operator==(const PlayerData& a, const PlayerData& b) = default;
    // Nothing, with `why` set, when a member has the wrong type or a value no hand can produce (a card
    // outside the deck, a card listed twice, more than 13 cards, hearts outside 0..13, unknown marks,
    // scores beyond the limits above).
    static std::optional<PlayerData> FromJson(const nlohmann::json& object, std::string& why);
};

// {"Suit":0,"Rank":2}
void AppendCardDataJson(std::string& out, const CardData& card);
std::optional<CardData> CardDataFromJson(const nlohmann::json& object);

} // namespace hearts
