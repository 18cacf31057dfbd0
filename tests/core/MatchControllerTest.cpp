/*
 * Drives the match controller through starting, totalling a hand, ending a match and resuming from
 * a stored record. Most cases put a hand-made JSON record under "gamestate_data" before the scene
 * is built, run one frame so the controller starts, then advance the clock past its half-second
 * pause and inspect the record, events, statistics and sounds. One test takes its record from a
 * real game paused in the middle of a trick and feeds it to a second scene. Listeners are added to
 * static events on Hearts and count what the controller announces.
 */
#include "MatchScene.h"
#include "core/SessionLogger.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;
using json = nlohmann::json;

namespace {

// A record stored after the last trick of hand 2 was scored but before the hand was totalled:
// hand 1's totals are `before`, hand 2 scored `hand`.
json FinishedHandRecord(std::array<int, 4> before, std::array<int, 4> hand) {
    // The index counts hands from 1 while the Rounds lists are indexed from 0, so hand 2 is the
    // entry at position 1.
    HeartsData d;
    d.CurrentState = HeartsStates::PlayRound;
    d.CurrendRoundIndex = 2;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        PlayerRoundsHistory h(std::string(ToString(static_cast<PlayerPosition>(seat))) + " AI",
                              static_cast<PlayerPosition>(seat));
        // Hand 1 is the first of the match, so its score and its total are the same number.
        auto first = std::make_shared<PlayerData>();
        first->Score = before[static_cast<std::size_t>(seat)];
        first->TotalScore = before[static_cast<std::size_t>(seat)];
        auto second = std::make_shared<PlayerData>();
        // TotalScore of hand 2 is left unset on purpose: adding it up is the step the controller
        // still has to do.
        second->Score = hand[static_cast<std::size_t>(seat)];
        h.Rounds = {first, second};
        d.PlayersRoundsStatsHistory.push_back(h);
    }
    d.RoundData = std::make_shared<RoundData>(RoundData{0, 1, true, false, true});
    // Going through text and back gives the tests the record as it would be read from storage.
    return json::parse(d.ToJson().dump());
}

struct Outcome {
    int roundEnded = 0;
    int wins = 0;
    int loses = 0;
    std::vector<std::shared_ptr<HeartsData>> updates;
};

// Each hand or match handler calls next right after counting, so the listener adds no wait of its
// own to the match. The Outcome is held by reference and must stay alive while the scene is being
// advanced.
void Listen(MatchScene& scene, Outcome& o) {
    Hearts::roundEndedEvent.Add(scene.root, [&o](auto, auto next) {
        ++o.roundEnded;
        next();
    });
    Hearts::gameWinEvent.Add(scene.root, [&o](auto, auto next) {
        ++o.wins;
        next();
    });
    Hearts::gameLoseEvent.Add(scene.root, [&o](auto, auto next) {
        ++o.loses;
        next();
    });
    Hearts::statsUpdated.Add(scene.root, [&o](std::shared_ptr<HeartsData> d) { o.updates.push_back(d); });
}

// `hand` is a zero-based position in the history: 1 reads the totals after hand 2.
std::array<int, 4> Totals(const HeartsData& d, int hand) {
    std::array<int, 4> out{};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        out[static_cast<std::size_t>(seat)] =
            d.GetPlayerHistory(static_cast<PlayerPosition>(seat))->GetRoundStats(hand)->TotalScore;
    }
    return out;
}

} // namespace

TEST(MatchController, FirstStartRecordsPrepareThenPlaysHandOneAfterHalfASecond) {
    engine::Random::seed(5);
    MatchScene scene;
    scene.Build();
    Outcome o;
    Listen(scene, o);
    std::vector<HeartsStates> passEventsStates;
    Human::passCardsEvent.Add(scene.root, [&](Human*, PassingCardsDirection d) {
        EXPECT_EQ(d, PassingCardsDirection::Left);
        // The controller's record already exists when the pass request comes, which is why it can
        // be read here without a check.
        passEventsStates.push_back(scene.hearts->GetData()->CurrentState);
    });
    scene.world.Frame(0.01); // first frame: the controller starts
    ASSERT_TRUE(scene.hearts->GetData());
    EXPECT_EQ(scene.hearts->GetData()->CurrentState, HeartsStates::PlayRound);
    EXPECT_EQ(scene.hearts->State(), HeartsStates::PlayRound);
    // With nothing stored, the single update at the start carries null. A resumed match sends its
    // record instead.
    ASSERT_EQ(o.updates.size(), 1u);
    EXPECT_EQ(o.updates[0], nullptr);
    EXPECT_EQ(scene.hearts->GetData()->PlayersRoundsStatsHistory.size(), 4u);
    EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::North)->Name, "North AI");
    EXPECT_EQ(scene.saves.registered.count("gamestate_data"), 1u);
    // 0.41 seconds have passed by now, still inside the half-second pause, so there are no cards
    // and no round. The next step reaches 0.61 and crosses it.
    scene.world.Advance(0.4);
    EXPECT_EQ(scene.human->hand->Size(), 0);
    EXPECT_EQ(scene.hearts->CurrentRound(), nullptr);
    scene.world.Advance(0.2);
    ASSERT_NE(scene.hearts->CurrentRound(), nullptr);
    EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::South)->GetRoundsCount(), 1);
    // These are shared pointers, so equality means the record and the running round hold the same
    // object, and a save sees the round's current values.
    EXPECT_EQ(scene.hearts->GetData()->RoundData, scene.hearts->CurrentRound()->GetData());
    ASSERT_TRUE(scene.RunUntil([&] { return !passEventsStates.empty(); }, 5));
    // The pass request comes only after the whole hand is dealt.
    EXPECT_EQ(scene.human->hand->Size(), 13);
    // The live record of each seat is the last entry of its history.
    for (Player* p : scene.seats) {
        EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(p->Position())->GetLastRoundStats(),
                  p->GetData());
        EXPECT_EQ(p->GetData()->CardsData.size(), 13u);
    }
}

TEST(MatchController, EndOfHandDecidesOnTheMatchScore) {
    struct Case {
        const char* name;
        std::array<int, 4> before;
        std::array<int, 4> hand;
        bool ends;
        int winner;
    };
    // The hand points are picked to reach certain totals and need not add up to 26. South gets 50
    // + 49 = 99 in the first case, one short of the limit, and 100 in the second, where West has
    // the lowest total of 40. In the third South and West both have 30, and in the fourth West and
    // North do; the lower seat number wins the tie.
    const std::vector<Case> cases = {
        {"99 goes on", {50, 20, 30, 35}, {49, 20, 30, 35}, false, -1},
        {"100 ends, West lowest", {50, 20, 30, 35}, {50, 20, 30, 35}, true, 1},
        {"tie goes to South", {20, 10, 45, 50}, {10, 20, 45, 51}, true, 0},
        {"West before North", {25, 15, 15, 60}, {25, 15, 15, 60}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::seed(9);
        MatchScene scene;
        // The record has to be in place before the first frame, because that is when the
        // controller starts and picks it up.
        scene.saves.stored["gamestate_data"] = FinishedHandRecord(c.before, c.hand);
        scene.Build();
        Outcome o;
        Listen(scene, o);
        scene.world.Frame(0.01);
        // Keeping this pointer lets the test look at the old record after the controller has moved
        // on to another one.
        std::shared_ptr<HeartsData> record = scene.hearts->GetData();
        ASSERT_EQ(record->CurrentState, HeartsStates::PlayRound);
        scene.world.Advance(0.6); // the pause before the hand, then the hand is totalled
        std::array<int, 4> expected{};
        for (std::size_t i = 0; i < 4; ++i) {
            expected[i] = c.before[i] + c.hand[i];
        }
        EXPECT_EQ(Totals(*record, 1), expected);
        // The index moves on to 3 once hand 2 is totalled, even when that hand ended the match.
        EXPECT_EQ(record->CurrendRoundIndex, 3);
        EXPECT_EQ(scene.analytics.levels, (std::vector<std::string>{"3"}));
        ASSERT_FALSE(o.updates.empty());
        EXPECT_EQ(o.updates.back(), record);
        if (!c.ends) {
            EXPECT_EQ(o.roundEnded, 1);
            EXPECT_EQ(o.wins + o.loses, 0);
            EXPECT_EQ(scene.stats.Count("HandsPlayed"), 1);
            // Only the points of South, the human seat, go into the statistics.
            EXPECT_EQ(scene.stats.handScores, (std::vector<int>{c.hand[0]}));
            EXPECT_EQ(scene.sound.Count("round_end"), 1);
            EXPECT_EQ(scene.analytics.events, (std::vector<std::string>{"round_ended"}));
            scene.world.Advance(1.2);
            EXPECT_EQ(record->CurrendRoundIndex, 3);
            // Hand 3 has begun by now and added its own entry to the history, while the index was
            // already 3.
            EXPECT_EQ(record->GetPlayerHistory(PlayerPosition::South)->GetRoundsCount(), 3);
            EXPECT_EQ(Totals(*record, 1), expected); // the hand's points are kept
            continue;
        }
        EXPECT_EQ(o.roundEnded, 0);
        EXPECT_EQ(scene.stats.Count("HandsPlayed"), 0);
        EXPECT_TRUE(scene.stats.handScores.empty());
        EXPECT_EQ(scene.sound.Count("round_end"), 0);
        // The totals are still in the record at this point, so the winner can be worked out again
        // although the state is already Reset.
        EXPECT_EQ(scene.hearts->GetTeamWithLowestScores(), c.winner);
        // A win means South won. Victory by another seat counts as a loss, and no game score is
        // stored for it.
        EXPECT_EQ(o.wins, c.winner == 0 ? 1 : 0);
        EXPECT_EQ(o.loses, c.winner == 0 ? 0 : 1);
        EXPECT_EQ(scene.stats.Count("GamesPlayed"), 1);
        EXPECT_EQ(scene.stats.Count("GamesWon"), c.winner == 0 ? 1 : 0);
        EXPECT_EQ(scene.stats.Count("GamesLost"), c.winner == 0 ? 0 : 1);
        EXPECT_EQ(scene.stats.gameScores, c.winner == 0 ? std::vector<int>{expected[0]} : std::vector<int>{});
        EXPECT_EQ(scene.sound.Count(c.winner == 0 ? "game_win" : "game_lose"), 1);
        EXPECT_EQ(record->CurrentState, HeartsStates::Reset);
        EXPECT_EQ(scene.hearts->highestScore, 0);
        // Half a second after the result a new match starts.
        scene.world.Advance(1.2);
        EXPECT_NE(scene.hearts->GetData(), record);
        EXPECT_EQ(scene.hearts->GetData()->CurrendRoundIndex, 1);
        // The new match has its own record, and the finished one has had its history emptied.
        EXPECT_TRUE(record->PlayersRoundsStatsHistory.empty());
    }
}

TEST(MatchController, ResumesFromEveryRecordedState) {
    // Between hands: the next hand starts with numbers and totals kept.
    {
        MatchScene scene;
        json j = FinishedHandRecord({10, 20, 30, 40}, {1, 2, 3, 4});
        j["CurrentState"] = 1;
        j["CurrendRoundIndex"] = 3;
        for (auto& h : j["PlayersRoundsStatsHistory"]) {
            // In this state hand 2 has already been totalled, so the sums must be filled in: East
            // gets 40 + 4 = 44.
            h["Rounds"][1]["TotalScore"] =
                h["Rounds"][0]["TotalScore"].get<int>() + h["Rounds"][1]["Score"].get<int>();
        }
        scene.saves.stored["gamestate_data"] = j;
        scene.Build();
        Outcome o;
        Listen(scene, o);
        scene.world.Frame(0.01);
        auto record = scene.hearts->GetData();
        ASSERT_EQ(o.updates.size(), 1u);
        EXPECT_EQ(o.updates[0], record);
        scene.world.Advance(0.6);
        EXPECT_EQ(record->CurrendRoundIndex, 3);
        EXPECT_EQ(record->GetPlayerHistory(PlayerPosition::East)->GetRoundsCount(), 3);
        // The totals are not added a second time on resuming: South stays at 10 + 1 = 11.
        EXPECT_EQ(Totals(*record, 1), (std::array<int, 4>{11, 22, 33, 44}));
        ASSERT_TRUE(scene.PlayUntil([&] { return record->CurrendRoundIndex == 4; }, 600, 0.1));
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const auto* h = record->GetPlayerHistory(static_cast<PlayerPosition>(seat));
            EXPECT_EQ(h->GetRoundStats(2)->TotalScore,
                      h->GetRoundStats(1)->TotalScore + h->GetRoundStats(2)->Score);
        }
    }
    // The result was shown: a new match, the result not counted again.
    {
        MatchScene scene;
        json j = FinishedHandRecord({10, 20, 30, 40}, {100, 2, 3, 4});
        j["CurrentState"] = 6;
        j["CurrendRoundIndex"] = 3;
        scene.saves.stored["gamestate_data"] = j;
        scene.Build();
        scene.world.Frame(0.01);
        EXPECT_EQ(scene.hearts->GetData()->CurrendRoundIndex, 1);
        EXPECT_EQ(scene.hearts->GetData()->CurrentState, HeartsStates::PlayRound);
        // The stored state says this result was already dealt with, so starting again must not add
        // another game to the statistics.
        EXPECT_EQ(scene.stats.Count("GamesPlayed"), 0);
        // The history is still empty because the first hand is added only after the opening pause.
        EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::South)->GetRoundsCount(), 0);
    }
    // After a restart the stored match is replaced by a new one.
    {
        MatchScene scene;
        scene.saves.stored["gamestate_data"] = FinishedHandRecord({10, 20, 30, 40}, {1, 2, 3, 4});
        // The flag is static and outlives a scene. The controller clears it when it starts,
        // otherwise the next scene would throw away its stored match too.
        Hearts::isReloaded = true;
        scene.Build();
        scene.world.Frame(0.01);
        EXPECT_FALSE(Hearts::isReloaded);
        EXPECT_EQ(scene.hearts->GetData()->CurrendRoundIndex, 1);
        EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::South)->GetRoundsCount(), 0);
    }
    // A broken record means a new match.
    {
        MatchScene scene;
        json j = FinishedHandRecord({10, 20, 30, 40}, {1, 2, 3, 4});
        // Dropping the entry at position 2 leaves three histories, and a record needs one for each
        // of the four seats.
        j["PlayersRoundsStatsHistory"].erase(2);
        scene.saves.stored["gamestate_data"] = j;
        scene.Build();
        // Capturing begins just before the frame in which the controller reads the record, so the
        // message about it is caught.
        engine::LogCapture log;
        scene.world.Frame(0.01);
        EXPECT_TRUE(log.contains("cannot be resumed"));
        EXPECT_EQ(scene.hearts->GetData()->CurrendRoundIndex, 1);
    }
}

// The first scene plays until two cards of trick 3 are down and is saved there. The second resumes
// from that record and must show the hands as they were before the trick, then finish the hand.
TEST(MatchController, StoredMidTrickResumesAtTheStartOfThatTrick) {
    engine::Random::seed(21);
    json stored;
    std::array<std::vector<CardData>, kSeatCount> hands;
    int trick = 0;
    {
        MatchScene scene;
        scene.Build();
        // The session log is shared by all scenes in the process, so each search begins at the
        // length it had when this scene was built.
        const std::size_t from = SessionLogger::GetLog().size();
        // Until the third trick of hand 1 has started and two cards of it are down.
        ASSERT_TRUE(scene.PlayUntil(
            [&] {
                const std::string log = SessionLogger::GetLog().substr(from);
                const std::size_t t = log.find("\nT:[3]\n");
                if (t == std::string::npos) {
                    return false;
                }
                std::size_t plays = 0;
                // Counting starts at the header of trick 3, so plays of the first two tricks are
                // left out.
                for (std::size_t at = log.find("PLAY:[", t); at != std::string::npos;
                     at = log.find("PLAY:[", at + 1)) {
                    ++plays;
                }
                return plays >= 2;
            },
            600, 0.05));
        scene.saves.Snapshot(); // the app is paused here
        stored = scene.saves.stored["gamestate_data"];
        // TricksLeft includes the trick being played: 13 in the first trick gives 14 - 13 = 1, and
        // 11 gives 3.
        trick = 14 - stored["RoundData"]["TricksLeft"].get<int>();
        for (int seat = 0; seat < kSeatCount; ++seat) {
            for (const auto& c : stored["PlayersRoundsStatsHistory"][static_cast<std::size_t>(seat)]["Rounds"]
                                     .back()["CardsData"]) {
                hands[static_cast<std::size_t>(seat)].push_back(*CardDataFromJson(c));
            }
        }
    }
    ASSERT_EQ(trick, 3);
    // Two finished tricks took two of the thirteen cards. Cards lying in the open trick are not
    // taken off the stored hand.
    EXPECT_EQ(hands[0].size(), 11u);
    MatchScene scene;
    scene.saves.stored["gamestate_data"] = stored;
    scene.Build();
    const std::size_t from = SessionLogger::GetLog().size();
    bool sawHands = false;
    ASSERT_TRUE(scene.PlayUntil(
        [&] {
            // The hands are compared inside the condition, the first time a trick header shows up,
            // because later plays take cards out of them.
            if (!sawHands && SessionLogger::GetLog().find("\nT:[", from) != std::string::npos) {
                for (int seat = 0; seat < kSeatCount; ++seat) {
                    EXPECT_EQ(scene.seats[static_cast<std::size_t>(seat)]->GetHandCardsData(),
                              hands[static_cast<std::size_t>(seat)]);
                }
                sawHands = true;
            }
            return sawHands;
        },
        30, 0.05));
    const std::string log = SessionLogger::GetLog().substr(from);
    EXPECT_EQ(log.find("\n[ROUND-1]\n"), 0u);
    EXPECT_NE(log.find("\nT:[3]\n"), std::string::npos);
    // The first trick header after resuming is that of trick 3, so no earlier trick is played
    // again.
    EXPECT_EQ(log.find("\nT:[3]\n"), log.find("\nT:["));
    // The resumed hand plays to its end and is totalled as hand 1.
    ASSERT_TRUE(scene.PlayUntil([&] { return scene.hearts->GetData()->CurrendRoundIndex == 2; }, 600, 0.1));
    int sum = 0;
    for (auto& h : scene.hearts->GetData()->PlayersRoundsStatsHistory) {
        ASSERT_EQ(h.GetRoundsCount(), 1);
        sum += h.GetLastRoundStats()->TotalScore;
    }
    EXPECT_TRUE(sum == 26 || sum == 78) << sum; // every point of the hand was counted
}

TEST(MatchController, RenamingASeatRenamesItsHistory) {
    MatchScene scene;
    scene.Build();
    Outcome o;
    scene.world.Frame(0.01);
    // Listening starts after the first frame, so the update sent at the start is not counted and
    // the one seen below comes from the rename.
    Listen(scene, o);
    scene.seats[2]->SetName("Nora");
    EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::North)->Name, "Nora");
    ASSERT_EQ(o.updates.size(), 1u);
    EXPECT_EQ(o.updates[0], scene.hearts->GetData());
    // The new name is stored under the seat's own key, apart from the match record.
    EXPECT_EQ(engine::PreferenceStore::active().GetString("North_name"), "Nora");
    EXPECT_EQ(scene.seats[2]->Name(), "Nora");
    EXPECT_EQ(scene.seats[2]->nameText->text, "Nora");
}
