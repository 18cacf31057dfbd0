/*
 * Plays whole matches from the deal to the result, without a display, and checks the bookkeeping
 * along the way. PlayOneMatch listens for the end of each hand to verify scores, cleared cards and
 * a full deck, then compares the event counts with the statistics once a result arrives. The tests
 * run it at different clock speeds and frame lengths, and also check that a new match follows a
 * finished one.
 */
#include "MatchScene.h"
#include "core/SessionLogger.h"
#include <iostream>

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;

namespace {

// Plays one whole match and checks what must hold after every hand.
void PlayOneMatch(MatchScene& scene, double step) {
    int results = 0;
    int roundEnded = 0;
    Hearts::gameWinEvent.Add(scene.root, [&](auto, auto next) {
        ++results;
        next();
    });
    Hearts::gameLoseEvent.Add(scene.root, [&](auto, auto next) {
        ++results;
        next();
    });
    Hearts::roundEndedEvent.Add(scene.root, [&](std::shared_ptr<HeartsData> d, auto next) {
        ++roundEnded;
        // Every hand deals out 26 points (78 when the moon was shot); totals add up hand by hand.
        int sum = 0;
        for (const auto& h : d->PlayersRoundsStatsHistory) {
            const auto& rounds = h.Rounds;
            // The index has already moved on when this event is raised, so the number of finished
            // hands is one less.
            ASSERT_EQ(static_cast<int>(rounds.size()), d->CurrendRoundIndex - 1);
            // The first hand has no predecessor, so its total must equal its score.
            const int previous = rounds.size() > 1 ? rounds[rounds.size() - 2]->TotalScore : 0;
            EXPECT_EQ(rounds.back()->TotalScore, previous + rounds.back()->Score);
            EXPECT_TRUE(rounds.back()->CardsData.empty());
            sum += rounds.back()->Score;
        }
        EXPECT_TRUE(sum == 26 || sum == 78) << sum;
        EXPECT_EQ(scene.deck->Size(), 52);
        next();
    });
    std::shared_ptr<HeartsData> record;
    ASSERT_TRUE(scene.PlayUntil(
        [&] {
            if (scene.hearts->GetData() && !record) {
                // The first record seen is kept, because the controller switches to a new one when
                // the next match starts.
                record = scene.hearts->GetData();
            }
            return results > 0;
        },
        36000, step));
    const int hands = record->CurrendRoundIndex - 1;
    EXPECT_GE(hands, 1);
    // The hand that ends the match raises no hand-end event and counts no hand.
    EXPECT_EQ(roundEnded, hands - 1);
    // A match of five hands leaves the index at 6, so `hands` is 5 and four hands are counted.
    EXPECT_EQ(scene.stats.Count("HandsPlayed"), hands - 1);
    EXPECT_EQ(scene.stats.Count("GamesPlayed"), 1);
    EXPECT_EQ(scene.stats.Count("GamesWon") + scene.stats.Count("GamesLost"), 1);
    int highest = 0;
    for (const auto& h : record->PlayersRoundsStatsHistory) {
        highest = std::max(highest, h.Rounds.back()->TotalScore);
    }
    EXPECT_GE(highest, 100);
}

} // namespace

TEST(MatchFlow, WholeMatchPlaysHeadlessToTheWinnerAndStartsAnother) {
    engine::Random::seed(7);
    MatchScene scene;
    scene.Build();
    int results = 0;
    Hearts::gameWinEvent.Add(scene.root, [&](auto, auto next) {
        ++results;
        next();
    });
    Hearts::gameLoseEvent.Add(scene.root, [&](auto, auto next) {
        ++results;
        next();
    });
    ASSERT_TRUE(scene.PlayUntil([&] { return results > 0; }, 36000, 0.25));
    EXPECT_EQ(scene.stats.Count("GamesPlayed"), 1);
    // The next match starts afresh.
    ASSERT_TRUE(scene.PlayUntil(
        [&] {
            // The finished match has an index above 1, so 1 together with PlayRound can only come
            // from the new match.
            return scene.hearts->GetData()->CurrendRoundIndex == 1 &&
                   scene.hearts->State() == HeartsStates::PlayRound;
        },
        60, 0.25));
}

TEST(MatchFlow, FastClockAndLargeStepsChangeNothingButTheSpeed) {
    struct Case {
        double rate;
        double step;
        bool confirm;
    };
    // Rate times step is the game time covered by one frame: 0.05, 2 and 3 seconds. The last two
    // are longer than the half-second pauses, so a single frame can run past one.
    for (Case c : {Case{1, 0.05, false}, Case{40, 0.05, true}, Case{1, 3.0, false}}) {
        SCOPED_TRACE(c.rate * c.step);
        // Each case starts from the same seed, so random choices begin from the same point
        // whatever the speed.
        engine::Random::seed(11);
        MatchScene scene;
        scene.liveSettings->SetConfirmCardSelection(c.confirm);
        HeartsSettings::SetIsFetchedRemoteSettings(true);
        scene.Build();
        scene.world.GetClock().SetRate(c.rate);
        PlayOneMatch(scene, c.step);
    }
}
