#include "MatchScene.h"
#include "core/SessionLogger.h"
#include <iostream>

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;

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
            return scene.hearts->GetData()->CurrendRoundIndex == 1 &&
                   scene.hearts->State() == HeartsStates::PlayRound;
        },
        60, 0.25));
}
