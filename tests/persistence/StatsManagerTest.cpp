/*
 * Checks the lifetime statistics kept as separate counters in the preference store. Tests write
 * them through StatsManager's static setters or through the IStatistics hooks that a match calls,
 * and read both back through the static getters. Averages are not stored: they are a stored total
 * divided by a stored count in whole numbers, so a score and its count have to be recorded
 * separately for an average to be right.
 */
#include "PersistenceTestEnv.h"

#include "persistence/PersistenceServices.h"
#include "persistence/StatsManager.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using hearts::StatsManager;
using persistence_test::Env;

struct StatsManagerTest : ::testing::Test {
    Env env;
    hearts::PersistenceServices services;
    // Declared last, so the installed services are removed before the objects they rely on.
    std::unique_ptr<hearts::ScopedGameServices> installed = services.Install();
};

TEST_F(StatsManagerTest, AFreshInstallShowsNothing) {
    EXPECT_EQ(StatsManager::GamesPlayed(), 0);
    EXPECT_EQ(StatsManager::GamesWon(), 0);
    EXPECT_EQ(StatsManager::GamesLost(), 0);
    EXPECT_EQ(StatsManager::HandsPlayed(), 0);
    // With a count of 0 there is nothing to divide by, and the average reads as 0.
    EXPECT_EQ(StatsManager::AvarageGameScore(), 0);
    EXPECT_EQ(StatsManager::AvarageHandScore(), 0);
    // INT_MIN marks that no game has been scored. The lowest score is the best, so a plain minimum
    // would never leave this value; the first score has to replace it.
    EXPECT_EQ(StatsManager::BestGameScore(), INT_MIN);
    EXPECT_EQ(StatsManager::HeartsCollected(), 0);
}

TEST_F(StatsManagerTest, GameScoresFoldIntoTotalAndBest) {
    for (int score : {60, 45, 70}) {
        StatsManager::SetGameScore(score);
    }
    EXPECT_EQ(StatsManager::BestGameScore(), 45);
    // 60 + 45 + 70 = 175.
    EXPECT_EQ(env.prefs->store().GetInt("total_games_score"), 175);
    // Recording a score does not count a game. This sets the count itself, and 175 / 3 is cut down
    // to 58.
    StatsManager::SetGamesPlayed(3);
    EXPECT_EQ(StatsManager::AvarageGameScore(), 58);

    // A hand of 0 points still counts and lowers the average.
    StatsManager::SetHandScore(10);
    StatsManager::SetHandsPlayed(1);
    EXPECT_EQ(StatsManager::AvarageHandScore(), 10);
    StatsManager::SetHandScore(0);
    // The argument is the new count, not an amount to add: (10 + 0) / 2 = 5.
    StatsManager::SetHandsPlayed(2);
    EXPECT_EQ(StatsManager::AvarageHandScore(), 5);
}

TEST_F(StatsManagerTest, TheMatchHooksCountAndSurviveARestart) {
    hearts::IStatistics& stats = hearts::GameServices::Statistics();
    // A hand after which the match goes on, then a won match and a lost one.
    stats.HeartsCollected(3);
    stats.CollectedQueenOfSpades();
    stats.GaveUpQueenOfSpades();
    stats.ShootTheMoon();
    stats.HandScore(16);
    stats.HandsPlayed();
    stats.GameScore(40);
    // Unlike the static setter, the hook takes no number and adds one to the stored count.
    stats.GamesPlayed();
    stats.GamesWon();
    stats.GamesPlayed();
    stats.GamesLost();

    env.Restart(); // a new preference store read from the same file
    // The getters now read the reopened store, so only values that reached the file can pass.
    EXPECT_EQ(StatsManager::HeartsCollected(), 3);
    EXPECT_EQ(StatsManager::CollectedQueenOfSpades(), 1);
    EXPECT_EQ(StatsManager::GaveUpQueenOfSpades(), 1);
    EXPECT_EQ(StatsManager::ShootTheMoon(), 1);
    EXPECT_EQ(StatsManager::HandsPlayed(), 1);
    EXPECT_EQ(StatsManager::AvarageHandScore(), 16);
    EXPECT_EQ(StatsManager::GamesPlayed(), 2);
    EXPECT_EQ(StatsManager::GamesWon(), 1);
    EXPECT_EQ(StatsManager::GamesLost(), 1);
    EXPECT_EQ(StatsManager::BestGameScore(), 40);
    // One score of 40 over two counted games gives 20; the lost game recorded no score.
    EXPECT_EQ(StatsManager::AvarageGameScore(), 20);
}

TEST_F(StatsManagerTest, DamagedCountersNeitherWrapNorCrash) {
    engine::PreferenceStore& prefs = env.prefs->store();
    prefs.SetInt("games_played", INT_MAX);
    prefs.SetInt("total_games_score", INT_MAX);
    prefs.SetInt("total_hands_score", INT_MIN);
    prefs.SetInt("hands_played", -1);
    prefs.SetFloat("hearts_collected", 2.5f); // of another type: reads as missing

    hearts::IStatistics& stats = hearts::GameServices::Statistics();
    stats.GamesPlayed();
    // The total stays at INT_MAX instead of wrapping, and INT_MAX / INT_MAX gives the 1 expected
    // below.
    stats.GameScore(100);
    stats.HandScore(-26);
    stats.HeartsCollected(2);
    EXPECT_EQ(StatsManager::GamesPlayed(), INT_MAX);
    EXPECT_EQ(StatsManager::AvarageGameScore(), 1);
    EXPECT_EQ(StatsManager::AvarageHandScore(), 0); // INT_MIN / -1 is never computed
    // The stored 2.5 is ignored, so counting starts from 0 and 0 + 2 = 2.
    EXPECT_EQ(StatsManager::HeartsCollected(), 2);
}

} // namespace
