/*
 * Keeps lifetime counters in the active preference store and holds no state of its own. Most
 * setters replace a stored value, while the two score setters read a running total, add to it with
 * saturation and write it back. Averages are worked out on demand from a total and a count under
 * separate keys, so a caller must update the count as well as the score.
 */
#include "persistence/StatsManager.h"

#include "engine/PreferenceStore.h"

#include <limits>

namespace hearts {

namespace {

int Get(const char* key, int defaultValue = 0) {
    return engine::PreferenceStore::active().GetInt(key, defaultValue);
}

void Set(const char* key, int value) {
    engine::PreferenceStore::active().SetInt(key, value);
}

} // namespace

int StatsManager::SaturatingAdd(int a, int b) {
    int sum = 0;
    // Overflow needs two operands of the same sign, so the sign of b alone tells which limit was
    // passed: INT_MAX + 1 gives INT_MAX, INT_MIN + -1 gives INT_MIN.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

int StatsManager::Average(int total, int count) {
    // A count of 0 means nothing played yet; a negative one can only come from a damaged store (and
    // INT_MIN / -1 would overflow).
    return count > 0 ? total / count : 0;
}

int StatsManager::GamesPlayed() {
    return Get(kGamesPlayedKey);
}
void StatsManager::SetGamesPlayed(int value) {
    Set(kGamesPlayedKey, value);
}
int StatsManager::GamesWon() {
    return Get(kGamesWonKey);
}
void StatsManager::SetGamesWon(int value) {
    Set(kGamesWonKey, value);
}
int StatsManager::GamesLost() {
    return Get(kGamesLostKey);
}
void StatsManager::SetGamesLost(int value) {
    Set(kGamesLostKey, value);
}

int StatsManager::AvarageGameScore() {
    return Average(TotalGamesScore(), GamesPlayed());
}

void StatsManager::SetGameScore(int value) {
    SetTotalGamesScore(SaturatingAdd(TotalGamesScore(), value));
    const int best = BestGameScore();
    // Nothing is less than INT_MIN, so the sentinel needs its own test or a first score would
    // never be stored. After that, 25 replaces a best of 40 and 60 leaves it.
    if (best == kNoBestScore || value < best) {
        SetBestGameScore(value);
    }
}

int StatsManager::BestGameScore() {
    return Get(kBestGameScoreKey, kNoBestScore);
}
void StatsManager::SetBestGameScore(int value) {
    Set(kBestGameScoreKey, value);
}
int StatsManager::TotalGamesScore() {
    return Get(kTotalGamesScoreKey);
}
void StatsManager::SetTotalGamesScore(int value) {
    Set(kTotalGamesScoreKey, value);
}

int StatsManager::HandsPlayed() {
    return Get(kHandsPlayedKey);
}
void StatsManager::SetHandsPlayed(int value) {
    Set(kHandsPlayedKey, value);
}
// HandsPlayed is not changed here. A total of 50 over 3 hands averages 16.
void StatsManager::SetHandScore(int value) {
    SetTotalHandsScore(SaturatingAdd(TotalHandsScore(), value));
}
int StatsManager::AvarageHandScore() {
    return Average(TotalHandsScore(), HandsPlayed());
}
int StatsManager::TotalHandsScore() {
    return Get(kTotalHandsScoreKey);
}
void StatsManager::SetTotalHandsScore(int value) {
    Set(kTotalHandsScoreKey, value);
}

int StatsManager::ShootTheMoon() {
    return Get(kShootTheMoonKey);
}
void StatsManager::SetShootTheMoon(int value) {
    Set(kShootTheMoonKey, value);
}
int StatsManager::CollectedQueenOfSpades() {
    return Get(kCollectedQueenOfSpadesKey);
}
void StatsManager::SetCollectedQueenOfSpades(int value) {
    Set(kCollectedQueenOfSpadesKey, value);
}
int StatsManager::GaveUpQueenOfSpades() {
    return Get(kGaveUpQueenOfSpadesKey);
}
void StatsManager::SetGaveUpQueenOfSpades(int value) {
    Set(kGaveUpQueenOfSpadesKey, value);
}
int StatsManager::HeartsCollected() {
    return Get(kHeartsCollectedKey);
}
void StatsManager::SetHeartsCollected(int value) {
    Set(kHeartsCollectedKey, value);
}

} // namespace hearts
