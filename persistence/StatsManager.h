#pragma once
// The player's lifetime statistics (about South unless a name says otherwise), each an integer in the
// preference store under its own key. Nothing is cached: every read goes to the store and every write
// goes there at once, so the values survive a restart as soon as the store is saved.
//
// Arithmetic saturates at the limits of int: a damaged or hand-edited store holding huge numbers
// cannot make a counter wrap around (or the program trip over signed overflow).

#include <climits>

namespace hearts {

class StatsManager {
public:
    static constexpr const char* kGamesPlayedKey = "games_played";
    static constexpr const char* kGamesWonKey = "games_won";
    static constexpr const char* kGamesLostKey = "games_lost";
    static constexpr const char* kTotalGamesScoreKey = "total_games_score";
    static constexpr const char* kBestGameScoreKey = "best_game_score";
    static constexpr const char* kHandsPlayedKey = "hands_played";
    static constexpr const char* kTotalHandsScoreKey = "total_hands_score";
    static constexpr const char* kShootTheMoonKey = "shoot_the_moon";
    static constexpr const char* kCollectedQueenOfSpadesKey = "collected_queen_of_spades";
    static constexpr const char* kGaveUpQueenOfSpadesKey = "gave_up_queen_of_spades";
    static constexpr const char* kHeartsCollectedKey = "hearts_collected";

    // BestGameScore before any match was won.
    static constexpr int kNoBestScore = INT_MIN;

    static int GamesPlayed();
    static void SetGamesPlayed(int value);
    static int GamesWon();
    static void SetGamesWon(int value);
    static int GamesLost();
    static void SetGamesLost(int value);

    // TotalGamesScore / GamesPlayed, truncated; 0 before any match (or for a nonsensical count).
    static int AvarageGameScore();
    // Folds a won match's final total into the total and the best (lowest) game score.
    static void SetGameScore(int value);
    // The lowest final total of a won match; kNoBestScore when there is none yet.
    static int BestGameScore();

    static int HandsPlayed();
    static void SetHandsPlayed(int value);
    // Adds a hand's points to the total of hand scores.
    static void SetHandScore(int value);
    // TotalHandsScore / HandsPlayed, truncated; 0 before any hand.
    static int AvarageHandScore();

    static int ShootTheMoon();
    static void SetShootTheMoon(int value);
    static int CollectedQueenOfSpades();
    static void SetCollectedQueenOfSpades(int value);
    static int GaveUpQueenOfSpades();
    static void SetGaveUpQueenOfSpades(int value);
    static int HeartsCollected();
    static void SetHeartsCollected(int value);

    // a + b, held at INT_MIN / INT_MAX instead of overflowing.
    static int SaturatingAdd(int a, int b);

private:
    static int TotalGamesScore();
    static void SetTotalGamesScore(int value);
    static void SetBestGameScore(int value);
    static int TotalHandsScore();
    static void SetTotalHandsScore(int value);
    static int Average(int total, int count);
};

} // namespace hearts
