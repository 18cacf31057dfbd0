// The save file with the real match controller: the game's table with four computer players is
// stopped in the middle of a hand (a clean quit tears the world down, which writes the file) and started
// again.

#include "persistence/PersistenceTestEnv.h"

#include "common/MatchEventsStandIn.h"
#include "core/Hearts.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/PersistenceServices.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundManager.h"
#include "persistence/StatsManager.h"
#include "scenes/MintScene.h"
#include "scenes/TableBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace hearts;
using persistence_test::Env;

// The game's table with four computer players, its services and the match events' stand-in.
Hearts* BuildTable(engine::World& world) {
    engine::World::BuildScope scope(world);
    engine::Object* services = world.CreateObject("Services");
    services->AddComponent<SaveManager>();
    services->AddComponent<GameplaySettingsManager>();
    services->AddComponent<SoundManager>();

    TableLook look;
    look.defaultNames = {"South AI", "West AI", "North AI", "East AI"};
    Table table = hearts::BuildTable(world, MintTableLayout(MintLayout::Phone), look, /*southIsHuman=*/false);
    AddMatchController(world, table);
    world.CreateObject("StandIn", table.canvasObject)->AddComponent<MatchEventsStandIn>();
    return table.hearts;
}

struct MatchRestartTest : ::testing::Test {
    // Installed for longer than any world lives: teardown still asks for the settings record.
    PersistenceServices services;
    std::unique_ptr<ScopedGameServices> installed = services.Install();
    Env env;
    Hearts* hearts = nullptr;

    MatchRestartTest() { hearts = BuildTable(*env.world); }

    template <class Pred>
    bool RunUntil(Pred done, double maxSeconds = 7200) {
        const double end = env.world->GetClock().Time() + maxSeconds;
        while (!done()) {
            if (env.world->GetClock().Time() > end) {
                return false;
            }
            env.world->Frame(0.05);
        }
        return true;
    }

    void Restart() {
        env.Restart();
        hearts = BuildTable(*env.world);
        env.world->Frame(0.05); // the controller's first frame resumes the stored match
    }

    static std::vector<int> Totals(const HeartsData& data) {
        std::vector<int> totals;
        for (const PlayerRoundsHistory& h : data.PlayersRoundsStatsHistory) {
            totals.push_back(h.Rounds.empty() ? 0 : h.Rounds.back()->TotalScore);
        }
        return totals;
    }
};

TEST_F(MatchRestartTest, AMatchStoppedMidHandResumesThatHand) {
    ASSERT_TRUE(RunUntil([&] {
        return hearts->data && hearts->data->CurrendRoundIndex == 2 && hearts->data->RoundData &&
               hearts->data->RoundData->TricksLeft == 8;
    }));
    const int handsPlayed = StatsManager::HandsPlayed();
    const std::vector<int> totals = Totals(*hearts->data);
    const std::string southName = hearts->data->PlayersRoundsStatsHistory.at(0).Name;

    Restart();
    ASSERT_TRUE(hearts->data);
    EXPECT_EQ(hearts->data->CurrendRoundIndex, 2);
    ASSERT_TRUE(hearts->data->RoundData);
    EXPECT_EQ(hearts->data->RoundData->TricksLeft, 8);
    EXPECT_EQ(hearts->data->PlayersRoundsStatsHistory.size(), 4u);
    EXPECT_EQ(Totals(*hearts->data), totals);
    EXPECT_EQ(hearts->data->PlayersRoundsStatsHistory.at(0).Name, southName);
    EXPECT_EQ(StatsManager::HandsPlayed(), handsPlayed);
    EXPECT_EQ(StatsManager::HandsPlayed(), 1); // the first hand, counted once

    // And it plays on to the next hand.
    ASSERT_TRUE(RunUntil([&] { return hearts->data->CurrendRoundIndex == 3; }));
}

TEST_F(MatchRestartTest, AMatchStoppedWhileItsResultIsShownStartsAnewAndCountsOnce) {
    // Before the first frame, so the match takes it when it starts.
    GameplaySettingsManager::Instance()->GetSettings().GameSettings().SetMatchScore(50);
    ASSERT_TRUE(RunUntil([&] { return StatsManager::GamesPlayed() == 1; }));
    EXPECT_EQ(hearts->data->CurrentState, HeartsStates::Reset); // the result is on its way

    Restart();
    EXPECT_EQ(StatsManager::GamesPlayed(), 1);
    ASSERT_TRUE(hearts->data);
    EXPECT_EQ(hearts->data->CurrendRoundIndex, 1);
    EXPECT_EQ(StatsManager::GamesWon() + StatsManager::GamesLost(), 1);
}

// Damaged versions of a real stored match; each must start a new match.
struct Damage {
    const char* name;
    std::function<void(nlohmann::json& match)> apply;
};

TEST_F(MatchRestartTest, ADamagedStoredMatchStartsANewOneAndTheNextWriteIsGood) {
    ASSERT_TRUE(RunUntil([&] {
        return hearts->data && hearts->data->CurrendRoundIndex == 2 && hearts->data->RoundData &&
               hearts->data->RoundData->TricksLeft == 10;
    }));
    env.Restart(); // writes the file
    const nlohmann::json good = nlohmann::json::parse(persistence_test::ReadText(env.SavePath()));
    ASSERT_TRUE(good["data"]["gamestate_data"].is_object());

    const Damage cases[] = {
        {"a seat missing", [](nlohmann::json& m) { m["PlayersRoundsStatsHistory"].erase(3); }},
        {"a card held twice",
         [](nlohmann::json& m) {
             auto& rounds = m["PlayersRoundsStatsHistory"][1]["Rounds"];
             rounds.back()["CardsData"][0] =
                 m["PlayersRoundsStatsHistory"][0]["Rounds"].back()["CardsData"][0];
         }},
        {"a card outside the deck",
         [](nlohmann::json& m) {
             m["PlayersRoundsStatsHistory"][0]["Rounds"].back()["CardsData"][0]["Rank"] = 15;
         }},
        {"hands that do not fit the tricks left",
         [](nlohmann::json& m) { m["RoundData"]["TricksLeft"] = 3; }},
        {"a leader outside the table", [](nlohmann::json& m) { m["RoundData"]["PrevTrickWinner"] = 7; }},
        {"a state that does not exist", [](nlohmann::json& m) { m["CurrentState"] = 42; }},
        {"a huge hand number", [](nlohmann::json& m) { m["CurrendRoundIndex"] = 1e12; }},
        {"the history of the wrong type", [](nlohmann::json& m) { m["PlayersRoundsStatsHistory"] = "none"; }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json file = good;
        c.apply(file["data"]["gamestate_data"]);
        persistence_test::WriteText(env.SavePath(), file.dump());
        Restart();
        ASSERT_TRUE(hearts->data);
        EXPECT_EQ(hearts->data->CurrendRoundIndex, 1);
        EXPECT_FALSE(hearts->data->RoundData && hearts->data->RoundData->TricksLeft < 13);

        env.Restart(); // the next write
        std::string why;
        const nlohmann::json written = nlohmann::json::parse(persistence_test::ReadText(env.SavePath()));
        EXPECT_TRUE(HeartsData::FromJson(written["data"]["gamestate_data"], why).has_value()) << why;
        hearts = BuildTable(*env.world);
    }
}

} // namespace
