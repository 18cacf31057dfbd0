// The real round, with Normal computer players in all four seats, plays the same seeded hands card
// for card as the compact hand simulator, and scores them the same.

#include "MatchScene.h"
#include "core/Round.h"
#include "core/SessionLogger.h"
#include "core/rules/HandSimulator.h"

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;

namespace {

// Rebuilds the plays from the log text: each "PLAYER:[name]" line is paired with the next
// "PLAY:[card]". The colon matters, since hand listings start with "PLAYER [" and must not match.
std::vector<PlayRecord> PlaysInLog(const std::string& log) {
    std::vector<PlayRecord> plays;
    std::size_t at = 0;
    while ((at = log.find("\nPLAYER:[", at)) != std::string::npos) {
        const std::size_t nameEnd = log.find(']', at);
        // 9 is the length of "\nPLAYER:[" and, two lines on, 6 that of "PLAY:[".
        const std::string name = log.substr(at + 9, nameEnd - at - 9);
        const std::size_t play = log.find("PLAY:[", nameEnd);
        const std::string card = log.substr(play + 6, log.find(']', play) - play - 6);
        int seat = 0;
        while (ToString(static_cast<PlayerPosition>(seat)) != name) {
            ++seat;
        }
        plays.push_back({seat, *ParseCard(card)});
        // Moving on to the play just read keeps the next search from finding the same header
        // again.
        at = play;
    }
    return plays;
}

} // namespace

// The simulator plays a seed first; its dealt hands are then put into the seats of the real round.
// One scene serves all twelve seeds, so each must start from cleared records and a full deck.
TEST(SimulatorParity, RoundPlaysSeededHandsLikeTheSimulator) {
    MatchScene scene{SceneOptions{true, false, true, DifficultyLevel::Normal}};
    scene.Build();
    scene.PrepareTable();
    scene.world.Frame(0.01);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeds 1, 2, 3, 4 give hands 2, 3, 4, 1, so each passing direction, and the hand without
        // passing, comes up three times.
        const int handNumber = static_cast<int>(seed % 4) + 1;
        // Seeds 1, 2, 3 and 6 already cover the four on/off pairs of the two rules.
        const RuleOptions rules{seed % 2 == 0, seed % 3 != 0};
        SCOPED_TRACE("seed " + std::to_string(seed));
        HandSimulator simulator(rules, DifficultyLevel::Normal);
        const HandResult expected = simulator.PlaySeeded(seed, handNumber);

        for (int s = 0; s < kSeatCount; ++s) {
            Player* p = scene.seats[static_cast<std::size_t>(s)];
            // Clearing comes before the new cards are set, or the last seed's score, hearts and
            // marks would be carried into this one.
            p->ClearData();
            p->GetData()->CardsData = expected.dealt[static_cast<std::size_t>(s)].ToVector();
        }
        const std::size_t from = SessionLogger::GetLog().size();
        // The last setting makes the round take the cards stored in the records instead of
        // dealing.
        RoundSettings settings{rules.jackOfDiamonds, rules.shootTheMoon, true};
        auto round = std::make_shared<Round>(scene.PlayerRefs(), scene.deck, handNumber, nullptr, settings);
        bool done = false;
        scene.host->StartTask([](std::shared_ptr<Round> r, bool& flag) -> engine::Task {
            co_await r->PlayRound();
            flag = true;
        }(round, done));
        // A large step: the game clock far faster than real play.
        ASSERT_TRUE(scene.RunUntil([&] { return done; }, 600, 2.0));

        const std::string log = SessionLogger::GetLog().substr(from);
        const std::vector<PlayRecord> plays = PlaysInLog(log);
        // 13 tricks of four cards. The count is asserted first because the loop indexes the
        // simulator's plays by the same number.
        ASSERT_EQ(plays.size(), 52u);
        for (std::size_t i = 0; i < plays.size(); ++i) {
            ASSERT_EQ(plays[i], expected.plays[i]) << "play " << i;
        }
        for (int s = 0; s < kSeatCount; ++s) {
            const PlayerData& d = *scene.seats[static_cast<std::size_t>(s)]->GetData();
            EXPECT_EQ(d.Score, expected.scores[static_cast<std::size_t>(s)]) << "seat " << s;
            EXPECT_EQ(d.HeartsCollected, expected.heartsCollected[static_cast<std::size_t>(s)]);
            EXPECT_EQ(d.Marks, expected.marks[static_cast<std::size_t>(s)]);
            // Compares the hands after passing, in listing order, so a wrong exchange shows up by
            // itself and not only through later plays.
            const std::string listing = "\nPLAYER [" + std::string(ToString(static_cast<PlayerPosition>(s))) +
                                        "] HAND:[" +
                                        expected.afterPass[static_cast<std::size_t>(s)].ToString() + "]\n";
            EXPECT_NE(log.find(listing), std::string::npos) << listing;
        }
        // A negative `moonShooter` means that nobody shot the moon.
        EXPECT_EQ(round->GetData()->IsShotTheMoon, expected.moonShooter >= 0);
        EXPECT_EQ(scene.deck->Size(), 52);
    }
}
