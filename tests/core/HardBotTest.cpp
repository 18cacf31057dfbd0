// Hard computer players at the real table: they see every card played and their own pass, learn the
// match standing before each hand, and search off the main thread while the match waits for them.

#include "MatchScene.h"
#include "core/Bot.h"
#include "core/SessionLogger.h"

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;

TEST(HardBot, PlaysAHandRemembersItAndKnowsTheStandingOfTheNext) {
    engine::Random::seed(3);
    MatchScene scene{SceneOptions{true, true, true, DifficultyLevel::Hard}};
    scene.Build();
    const std::size_t from = SessionLogger::GetLog().size();
    ASSERT_TRUE(scene.RunUntil(
        [&] { return scene.hearts->GetData() && scene.hearts->GetData()->CurrendRoundIndex == 2; }, 3600,
        0.25));
    const std::string log = SessionLogger::GetLog().substr(from);
    EXPECT_EQ(log.find("did not choose"), std::string::npos) << log;

    // Each seat saw the 52 plays of the hand, in the order the log has them, and its own pass.
    std::string plays;
    for (const PlayRecord& p : scene.seats[0]->memory.Plays()) {
        plays += "PLAY:[" + p.card.ToString() + "]";
    }
    std::string logged;
    for (std::size_t at = log.find("PLAY:["); at != std::string::npos; at = log.find("PLAY:[", at + 1)) {
        logged += log.substr(at, log.find(']', at) + 1 - at);
    }
    EXPECT_EQ(plays, logged);
    for (Player* seat : scene.seats) {
        EXPECT_EQ(seat->memory.Plays().size(), 52u);
    }

    // The second hand starts with the first hand's totals as the standing.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.seats[1]->memory.Plays().size() == 1; }, 60, 0.05));
    for (int s = 0; s < kSeatCount; ++s) {
        const PlayerRoundsHistory* h =
            scene.hearts->GetData()->GetPlayerHistory(static_cast<PlayerPosition>(s));
        ASSERT_EQ(h->GetRoundsCount(), 2);
        EXPECT_EQ(scene.seats[1]->standing.totals[static_cast<std::size_t>(s)],
                  h->GetRoundStats(0)->TotalScore);
    }
    EXPECT_EQ(scene.seats[1]->standing.matchScore, 100);
}
