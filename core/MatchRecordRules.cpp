#include "core/MatchRecordRules.h"

#include "core/HeartsData.h"
#include "core/rules/Scoring.h"

#include <array>

namespace hearts {

namespace {

constexpr int kHearts = 13;

// Whether `score` is what a seat scores with what it took: the hearts, the queen and the jack of
// diamonds (the jack counts only under its rule, and only then is it recorded). After a moon shot
// the shooter's 26 points are gone and every other seat has exactly 26, a jack taken after the shot
// still counting.
bool ScoreFits(const PlayerData& d, int moonSeat, int seat) {
    const int jack = d.JackDiamondsCollected ? kJackOfDiamondsPoints : 0;
    if (moonSeat < 0) {
        return d.Score == d.HeartsCollected + (d.QueenOfSpadesCollected ? kQueenOfSpadesPoints : 0) + jack;
    }
    if (seat == moonSeat) {
        return d.Score == jack;
    }
    return d.Score == kMoonPoints || (jack != 0 && d.Score == kMoonPoints + jack);
}

} // namespace

std::optional<std::string> MatchRecordRules::Violation(const HeartsData& record) {
    std::array<const PlayerRoundsHistory*, kSeatCount> seats{};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        seats[static_cast<std::size_t>(seat)] = record.GetPlayerHistory(static_cast<PlayerPosition>(seat));
        if (!seats[static_cast<std::size_t>(seat)]) {
            return "has no history for " + std::string(ToString(static_cast<PlayerPosition>(seat)));
        }
    }
    const int hands = seats[0]->GetRoundsCount();
    const bool handStored = hands == record.CurrendRoundIndex;
    for (int k = 0; k < hands; ++k) {
        // The last hand of a record stored during play is the current one: not totalled yet, and
        // perhaps not played to the end.
        const bool current = handStored && k == hands - 1;
        const bool unfinished = current && record.RoundData && record.RoundData->TricksLeft > 0;
        const std::string hand = "hand " + std::to_string(k + 1) + ": ";
        int hearts = 0, queens = 0, jacks = 0, moonSeat = -1;
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const PlayerData& d = *seats[static_cast<std::size_t>(seat)]->GetRoundStats(k);
            const std::string who = std::string(ToString(static_cast<PlayerPosition>(seat)));
            if (HasMark(d.Marks, Marks::QUEEN_OF_SPADES) != d.QueenOfSpadesCollected ||
                HasMark(d.Marks, Marks::JACK_OF_DIAMONDS) != d.JackDiamondsCollected) {
                return hand + who + "'s badges do not match what it took";
            }
            if (HasMark(d.Marks, Marks::MOON_SHOT)) {
                if (moonSeat >= 0) {
                    return hand + "two seats shot the moon";
                }
                moonSeat = seat;
            }
            if (!unfinished && !d.CardsData.empty()) {
                return hand + who + " still holds cards after the last trick";
            }
            hearts += d.HeartsCollected;
            queens += d.QueenOfSpadesCollected ? 1 : 0;
            jacks += d.JackDiamondsCollected ? 1 : 0;
            for (const CardData& c : d.CardsData) {
                hearts += c.IsHearts() ? 1 : 0;
                queens += c.IsQueenSpades() ? 1 : 0;
                jacks += c.IsJackDiamonds() ? 1 : 0;
            }
        }
        // In the hand being played every card is held or taken: the hearts, the queen and the jack
        // exactly once (the jack is not recorded when taken without its rule). Of a finished hand
        // only what was taken is left, and no card is taken twice.
        if (unfinished ? hearts != kHearts : hearts > kHearts) {
            return hand + std::to_string(hearts) + " hearts held and taken";
        }
        if (unfinished ? queens != 1 : queens > 1) {
            return hand + "the queen of spades is held or taken " + std::to_string(queens) + " times";
        }
        if (jacks > 1) {
            return hand + "the jack of diamonds is held or taken twice";
        }
        if (moonSeat >= 0) {
            const PlayerData& shooter = *seats[static_cast<std::size_t>(moonSeat)]->GetRoundStats(k);
            if (shooter.HeartsCollected != kHearts || !shooter.QueenOfSpadesCollected) {
                return hand + "a moon shot without every heart and the queen";
            }
        }
        if (current && record.RoundData && record.RoundData->IsShotTheMoon != (moonSeat >= 0)) {
            return hand + "the moon shot and the badges disagree";
        }
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const PlayerRoundsHistory& h = *seats[static_cast<std::size_t>(seat)];
            const PlayerData& d = *h.GetRoundStats(k);
            if (unfinished && !ScoreFits(d, moonSeat, seat)) {
                return hand + std::string(ToString(h.Position)) + " scored " + std::to_string(d.Score) +
                       " for what it took";
            }
            const int before = k > 0 ? h.GetRoundStats(k - 1)->TotalScore : 0;
            if (!current && d.TotalScore != before + d.Score) {
                return hand + std::string(ToString(h.Position)) + "'s total does not follow from its scores";
            }
        }
    }
    return std::nullopt;
}

} // namespace hearts
