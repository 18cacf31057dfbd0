/*
 * Plays single tricks and whole rounds on a built scene and checks them through the session log,
 * the seats' records and the recorded sounds and statistics. A test hands out cards or stores them
 * in the records, starts the play as a task and advances the scene until the task reports that it
 * is done. Seats are numbered 0 South, 1 West, 2 North and 3 East, and play goes in that order,
 * wrapping round. Rounds that start midway get their position from a `RoundData`: tricks left, who
 * leads, and whether cards were passed.
 */
#include "MatchScene.h"
#include "core/Round.h"
#include "core/SessionLogger.h"
#include "core/Trick.h"
#include "core/rules/BotPolicy.h"
#include "core/rules/Deal.h"

#include <gtest/gtest.h>

using namespace hearts;
using namespace hearts::test;

namespace {

// Builds a new table for each test. The log belongs to the whole process, so `logStart` marks
// where this test's text begins and `Log` returns only what follows.
struct TableFixture : ::testing::Test {
    MatchScene scene{SceneOptions{true, false, true}};
    std::size_t logStart = 0;
    void SetUp() override {
        scene.Build();
        scene.PrepareTable();
        scene.world.Frame(0.01);
        logStart = SessionLogger::GetLog().size();
    }
    std::string Log() const { return SessionLogger::GetLog().substr(logStart); }

    // Runs a trick led by `leader` to the end.
    std::unique_ptr<Trick> PlayTrick(int leader, bool heartsBroken) {
        // The task holds a reference to this trick, which lives on the heap so that the caller can
        // go on asking it about cards and winner after the task has ended.
        auto trick = std::make_unique<Trick>(scene.PlayerRefs(), leader, heartsBroken);
        bool done = false;
        scene.host->StartTask([](Trick& t, bool& flag) -> engine::Task {
            co_await t.PlayTrick();
            flag = true;
        }(*trick, done));
        EXPECT_TRUE(scene.RunUntil([&] { return done; }, 30));
        return trick;
    }

    // Runs a round (hands already given, or a stored deal in the seats' records) to the end.
    std::shared_ptr<Round> PlayRound(int handNumber, RoundData state, RoundSettings settings) {
        // The round works on its own copy of `state`, so the caller's object never changes; read
        // results from the returned round's `GetData`.
        auto round = std::make_shared<Round>(scene.PlayerRefs(), scene.deck, handNumber,
                                             std::make_shared<RoundData>(state), settings);
        bool done = false;
        // Taking the shared pointer by value keeps the round alive inside the task for as long as
        // it runs.
        scene.host->StartTask([](std::shared_ptr<Round> r, bool& flag) -> engine::Task {
            co_await r->PlayRound();
            flag = true;
        }(round, done));
        EXPECT_TRUE(scene.RunUntil([&] { return done; }, 600, 0.1));
        return round;
    }

    // Stores a deal in the seats' records, as a resumed hand holds it.
    void StoreHands(const std::array<std::vector<CardData>, kSeatCount>& hands) {
        // Only the card lists are replaced; score, hearts and marks in the records stay as they
        // are. The round must be run as loaded for these cards to be used.
        for (int s = 0; s < kSeatCount; ++s) {
            scene.seats[static_cast<std::size_t>(s)]->GetData()->CardsData =
                hands[static_cast<std::size_t>(s)];
        }
    }
    PlayerData& Record(int seat) { return *scene.seats[static_cast<std::size_t>(seat)]->GetData(); }
};

// Turns the card sets of a deal into the lists that the records hold.
std::array<std::vector<CardData>, kSeatCount> HandsOf(const Hands& hands) {
    std::array<std::vector<CardData>, kSeatCount> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = hands[i].ToVector();
    }
    return out;
}

} // namespace

// North leads, so the order is North, East, South, West. The led suit has to govern both what West
// may play and who wins, whatever was discarded in between.
TEST_F(TableFixture, TrickPlaysFromTheLeaderAndJudgesTheLedSuit) {
    scene.GiveCards(2, Cards({"S2"}));
    scene.GiveCards(3, Cards({"HA"}));
    scene.GiveCards(0, Cards({"D3"}));
    scene.GiveCards(1, Cards({"SK", "H5"}));
    int broken = 0;
    // The trick pauses at this event until `next` is called, so a handler that does not pass it on
    // would stop the play.
    Trick::heartsBrokenEvent.Add(scene.root, [&](const Trick::Continuation& next) {
        ++broken;
        next();
    });
    auto trick = PlayTrick(2, false);
    EXPECT_EQ(Log(), "\nPLAYER:[North]\nPLAY:[S2]\n\nPLAYER:[East]\nPLAY:[HA]\n\nPLAYER:[South]\nPLAY:[D3]\n"
                     "\nPLAYER:[West]\nPLAY:[SK]\n");
    // West had to follow North's spade, though South before it discarded a diamond.
    ASSERT_EQ(scene.seats[1]->legalCards.size(), 1u);
    EXPECT_EQ(scene.seats[1]->legalCards[0]->GetData(), *ParseCard("SK"));
    // The king of spades wins over the ace of hearts because only cards of the led suit compete,
    // and over North's two by rank.
    auto [card, seat] = trick->GetWinnerData();
    EXPECT_EQ(seat, 1);
    EXPECT_EQ(card->GetData(), *ParseCard("SK"));
    EXPECT_EQ(trick->GetTrump(), Suits::SPADES);
    // Played cards are indexed by seat, not by order of play: East played second, yet its card is
    // at 3.
    EXPECT_EQ(trick->GetPlayedCards()[3]->GetData(), *ParseCard("HA"));
    EXPECT_TRUE(trick->IsHeartsBroken());
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(scene.sound.Count("hearts_broken"), 1);
    EXPECT_EQ(scene.sound.Count("card_play"), 4);
    // The argument counts places from the leader and is not a seat: place 0 is the leader itself,
    // seat 2. With leader 1, place 3 is 1 + 3 = 4, which wraps to seat 0.
    EXPECT_EQ(trick->NextPlayer(0), 2);
    Trick other(scene.PlayerRefs(), 1, false);
    EXPECT_EQ(other.NextPlayer(3), 0);
}

// Three hearts in one trick give a single notice, and a trick that starts with hearts already
// broken gives none, so the count stays at 1 after the second trick.
TEST_F(TableFixture, HeartsBreakOnceAndNeverInABrokenTrick) {
    int broken = 0;
    Trick::heartsBrokenEvent.Add(scene.root, [&](const Trick::Continuation& next) {
        ++broken;
        next();
    });
    scene.GiveCards(0, Cards({"H2"}));
    scene.GiveCards(1, Cards({"H3"}));
    scene.GiveCards(2, Cards({"SQ"}));
    scene.GiveCards(3, Cards({"H4"}));
    PlayTrick(0, false);
    EXPECT_EQ(broken, 1);

    scene.GiveCards(0, Cards({"H5"}));
    scene.GiveCards(1, Cards({"H6"}));
    scene.GiveCards(2, Cards({"H7"}));
    scene.GiveCards(3, Cards({"H8"}));
    PlayTrick(0, true);
    EXPECT_EQ(broken, 1);

    // The queen of spades does not break hearts.
    scene.GiveCards(0, Cards({"S3"}));
    scene.GiveCards(1, Cards({"S4"}));
    scene.GiveCards(2, Cards({"S5"}));
    scene.GiveCards(3, Cards({"SK"}));
    auto trick = PlayTrick(0, false);
    EXPECT_FALSE(trick->IsHeartsBroken());
}

// Checks that play stands still between the first heart and the handler's answer, however much
// time passes.
TEST_F(TableFixture, TrickWaitsForTheHeartsBrokenNotice) {
    scene.standIn->SetEnabled(false);
    Trick::Continuation pending;
    // Stores the continuation instead of calling it, which holds the trick at South's heart, the
    // first card.
    Trick::heartsBrokenEvent.Add(scene.root, [&](const Trick::Continuation& next) { pending = next; });
    scene.GiveCards(0, Cards({"H2"}));
    scene.GiveCards(1, Cards({"H3"}));
    scene.GiveCards(2, Cards({"S2"}));
    scene.GiveCards(3, Cards({"H4"}));
    Trick trick(scene.PlayerRefs(), 0, false);
    bool done = false;
    scene.host->StartTask([](Trick& t, bool& flag) -> engine::Task {
        co_await t.PlayTrick();
        flag = true;
    }(trick, done));
    scene.RunUntil([&] { return static_cast<bool>(pending); }, 10);
    // Five more seconds on the clock show that the pause does not end by itself.
    scene.world.Advance(5);
    EXPECT_FALSE(done);
    EXPECT_EQ(scene.seats[1]->hand->Size(), 1); // West has not played yet
    pending();
    // The task refers to `trick` on this stack, so it has to finish before the test returns.
    EXPECT_TRUE(scene.RunUntil([&] { return done; }, 10));
}

TEST_F(TableFixture, ComputerSeatPlaysByItsLevel) {
    // Second to play, led 9 of clubs, legal clubs 4, 7, J: the highest below the nine.
    scene.GiveCards(0, Cards({"C9"}));
    scene.GiveCards(1, Cards({"C4", "C7", "CJ", "HA"}));
    scene.GiveCards(2, Cards({"D2"}));
    scene.GiveCards(3, Cards({"D3"}));
    auto trick = PlayTrick(0, false);
    EXPECT_EQ(trick->GetPlayedCards()[1]->GetData(), *ParseCard("C7"));
    // An easy seat plays its first legal card.
    static_cast<Bot*>(scene.seats[1])->SetDifficultLevel(DifficultyLevel::Easy);
    // West gets no new card: it still holds C4, CJ and HA from the trick before, and C4 is the
    // first of its clubs.
    scene.GiveCards(0, Cards({"C10"}));
    scene.GiveCards(2, Cards({"D4"}));
    scene.GiveCards(3, Cards({"D5"}));
    trick = PlayTrick(0, false);
    EXPECT_EQ(trick->GetPlayedCards()[1]->GetData(), *ParseCard("C4"));
}

// South's three cards go to West on hand 1, East on hand 2 and North on hand 3, and stay on hand
// 4; hand 5 starts the cycle again. The receiver is found by looking for those cards in the hand
// listings of the log, which show the hands after passing.
TEST_F(TableFixture, PassingFollowsTheHandNumber) {
    struct Case {
        int hand;
        int receiverOfSouth; // -1: no passing
    };
    for (Case c : std::vector<Case>{{1, 1}, {2, 3}, {3, 2}, {4, -1}, {5, 1}}) {
        // The seed depends on the hand number, so each case has its own deal and gets the same one
        // on every run.
        const Hands deal = DealFromSeed(100 + static_cast<std::uint64_t>(c.hand));
        StoreHands(HandsOf(deal));
        // Asks the same policy that the computer seats use, on South's dealt hand, to know in
        // advance which cards will leave it.
        const auto southPass = ChoosePassingCards(DifficultyLevel::Normal, deal[0]);
        // Moves the mark forward so that the searches below cannot hit an earlier hand's lines.
        logStart = SessionLogger::GetLog().size();
        RoundSettings settings;
        // The stored deal is used, but the default `RoundData` says that no cards have been passed
        // yet, so passing still takes place.
        settings.IsLoaded = true;
        auto round = PlayRound(c.hand, RoundData{}, settings);
        EXPECT_EQ(round->GetData()->IsCardsPassed, c.receiverOfSouth >= 0) << "hand " << c.hand;
        EXPECT_EQ(round->GetData()->TricksLeft, 0);
        const std::string log = Log();
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const std::string name(ToString(static_cast<PlayerPosition>(seat)));
            const std::size_t at = log.find("\nPLAYER [" + name + "] HAND:[");
            ASSERT_NE(at, std::string::npos);
            // The search for the line end starts one further on, because the character at `at` is
            // itself a line break.
            const std::string listing = log.substr(at, log.find('\n', at + 1) - at);
            for (const CardData& passed : southPass) {
                // A card follows either the opening bracket or a comma and always has a comma
                // after it, so only whole entries match.
                const bool held = listing.find("[" + passed.ToString() + ",") != std::string::npos ||
                                  listing.find("," + passed.ToString() + ",") != std::string::npos;
                // Without passing, the cards must still be with South, seat 0.
                const int expected = c.receiverOfSouth < 0 ? 0 : c.receiverOfSouth;
                EXPECT_EQ(held, seat == expected)
                    << "hand " << c.hand << " " << name << " " << passed.ToString();
            }
        }
        // The first trick is led by the holder of the two of clubs, who leads it.
        const std::size_t first = log.find("\nT:[1]\n");
        ASSERT_NE(first, std::string::npos);
        // 10 is the length of "PLAY:[C2]\n", so the first play after the trick header has to be
        // exactly this.
        EXPECT_EQ(log.compare(log.find("PLAY:[", first), 10, "PLAY:[C2]\n"), 0) << "hand " << c.hand;
        for (Player* p : scene.seats) {
            p->ClearData();
        }
    }
}

namespace {

// One last trick: the records before it, the cards on the table, and what the winner and all
// scores must be afterwards.
struct ScoringCase {
    const char* name;
    std::array<const char*, kSeatCount> cards; // one card per seat
    int leader;
    bool jackRule;
    bool moonRule;
    std::array<PlayerData, kSeatCount> before; // records before the trick
    int winner;
    std::array<int, kSeatCount> scores;
    int winnerHearts;
    int winnerMarks;
};

// Builds a seat's record as it stands before the last trick; fields not named here keep their
// defaults.
PlayerData With(int score, int hearts, bool queen = false, int marks = 0) {
    PlayerData d;
    d.Score = score;
    d.HeartsCollected = hearts;
    d.QueenOfSpadesCollected = queen;
    d.Marks = marks;
    return d;
}

} // namespace

// Each case is a round with one trick left, so trick scoring and the end-of-hand moon rule both
// run within a single trick.
TEST_F(TableFixture, LastTrickScoringTable) {
    // Plain ints, because a seat's marks are kept as bits in one int and are combined with | in
    // the table.
    const int Q = static_cast<int>(Marks::QUEEN_OF_SPADES);
    const int J = static_cast<int>(Marks::JACK_OF_DIAMONDS);
    const int M = static_cast<int>(Marks::MOON_SHOT);
    // Queen and two hearts give 13 + 2 = 15. With the jack rule, DJ and a heart give -10 + 1 = -9;
    // without it, 1. In the moon cases East has 25 and takes one more heart: 26 points and 13
    // hearts, turned into 0 for East and 26 for each other seat. West's earlier -10 is replaced by
    // 26, not added to it. With the moon rule off East keeps 26.
    const std::vector<ScoringCase> cases = {
        {"queen and two hearts", {"SA", "SQ", "H2", "H3"}, 0, false, true, {}, 0, {15, 0, 0, 0}, 2, Q},
        {"jack and a heart, rule on", {"D3", "D2", "DJ", "H4"}, 1, true, true, {}, 2, {0, 0, -9, 0}, 1, J},
        {"jack, rule off", {"D3", "D2", "DJ", "H4"}, 1, false, true, {}, 2, {0, 0, 1, 0}, 1, 0},
        {"moon shot",
         {"C2", "C3", "C4", "HA"},
         3,
         false,
         true,
         {With(0, 0), With(0, 0), With(0, 0), With(25, 12, true, Q)},
         3,
         {26, 26, 26, 0},
         13,
         Q | M},
        {"moon shot over an earlier jack",
         {"C2", "C3", "C4", "HA"},
         3,
         true,
         true,
         {With(0, 0), With(-10, 0, false, J), With(0, 0), With(25, 12, true, Q)},
         3,
         {26, 26, 26, 0},
         13,
         Q | M},
        {"moon rule off",
         {"C2", "C3", "C4", "HA"},
         3,
         false,
         false,
         {With(0, 0), With(0, 0), With(0, 0), With(25, 12, true, Q)},
         3,
         {0, 0, 0, 26},
         13,
         Q},
    };
    for (const ScoringCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scene, so the recorded statistics and sounds are emptied before the
        // counts are checked for this case.
        scene.stats = RecordingStats{};
        scene.sound.played.clear();
        std::array<std::vector<CardData>, kSeatCount> hands;
        for (int s = 0; s < kSeatCount; ++s) {
            auto* p = scene.seats[static_cast<std::size_t>(s)];
            // Installs a new record, which would discard cards already stored; `StoreHands`
            // therefore comes after this loop.
            p->data = std::make_shared<PlayerData>(c.before[static_cast<std::size_t>(s)]);
            hands[static_cast<std::size_t>(s)] = {*ParseCard(c.cards[static_cast<std::size_t>(s)])};
        }
        StoreHands(hands);
        RoundData state;
        state.TricksLeft = 1;
        // The previous winner leads the next trick, so this field chooses who starts.
        state.PrevTrickWinner = c.leader;
        // Hand 13 falls where hand 1 does in the passing cycle (13 = 3 * 4 + 1), so without this
        // flag cards would be passed first.
        state.IsCardsPassed = true;
        state.IsHeartsBroken = true;
        RoundSettings settings{c.jackRule, c.moonRule, true};
        auto round = PlayRound(13, state, settings);
        EXPECT_EQ(round->GetData()->PrevTrickWinner, c.winner);
        for (int s = 0; s < kSeatCount; ++s) {
            EXPECT_EQ(Record(s).Score, c.scores[static_cast<std::size_t>(s)]) << "seat " << s;
            EXPECT_TRUE(Record(s).CardsData.empty());
        }
        EXPECT_EQ(Record(c.winner).HeartsCollected, c.winnerHearts);
        EXPECT_EQ(Record(c.winner).Marks, c.winnerMarks);
        // The expected moon shot is read from the winner's expected marks, so the table needs no
        // column for it.
        const bool moon = (c.winnerMarks & M) != 0;
        EXPECT_EQ(round->GetData()->IsShotTheMoon, moon);
        EXPECT_EQ(scene.stats.Count("ShootTheMoon"), moon ? 1 : 0);
        EXPECT_EQ(scene.sound.Count("shoot_the_moon"), moon ? 1 : 0);
        EXPECT_EQ(scene.sound.Count("play_jack_diamonds"), (c.winnerMarks & J) ? 1 : 0);
        // Hearts are counted in the statistics for South only: 2 in the first case and 0 in the
        // others, where another seat wins.
        EXPECT_EQ(scene.stats.heartsCollected, c.winner == 0 ? c.winnerHearts : 0);
        // The winner's badges show the marks of the hand.
        for (Marks m : kAllMarks) {
            EXPECT_EQ(scene.seats[static_cast<std::size_t>(c.winner)]->marksController->IsActive(m),
                      HasMark(c.winnerMarks, m));
        }
        // The four cards went back to the deck.
        EXPECT_EQ(scene.deck->Size(), 52);
        // Clears what the seats show before the next case; their records are replaced at the top
        // of the loop.
        for (Player* p : scene.seats) {
            p->ResetViewData();
        }
    }
}

// The statistics are not reset between the two rounds, so one count of each kind at the end means
// that each round reported exactly one of them.
TEST_F(TableFixture, QueenStatisticsCountForSouthAndForTheOthers) {
    // South (a computer seat in this fixture) takes the queen, then West does.
    for (int winner : {0, 1}) {
        std::array<std::vector<CardData>, kSeatCount> hands;
        for (int s = 0; s < kSeatCount; ++s) {
            // Without this the second round would start with the score and the queen that South
            // got in the first.
            scene.seats[static_cast<std::size_t>(s)]->ClearData();
            // The winner holds the ace, North the queen, East the three, and the seat left over
            // the four. All are spades, so all follow suit and the ace takes the queen.
            hands[static_cast<std::size_t>(s)] = {
                s == winner ? *ParseCard("SA") : *ParseCard(s == 2 ? "SQ" : (s == 3 ? "S3" : "S4"))};
        }
        StoreHands(hands);
        RoundData state;
        state.TricksLeft = 1;
        // North leads, which puts the queen on the table as the first card.
        state.PrevTrickWinner = 2;
        state.IsCardsPassed = true;
        PlayRound(13, state, RoundSettings{false, true, true});
    }
    EXPECT_EQ(scene.stats.Count("CollectedQueenOfSpades"), 1);
    EXPECT_EQ(scene.stats.Count("GaveUpQueenOfSpades"), 1);
}

TEST_F(TableFixture, ResumedHandStartsAtItsTrickWithTheStoredLeader) {
    // Nine tricks left, North to lead: the hand goes on at trick 5 without a new deal.
    const Hands deal = DealFromSeed(3);
    std::array<std::vector<CardData>, kSeatCount> hands;
    for (int s = 0; s < kSeatCount; ++s) {
        // Drops the first four cards of each hand, leaving nine: 13 - 9 = 4 tricks count as
        // played, so the next one is number 5.
        auto all = deal[static_cast<std::size_t>(s)].ToVector();
        hands[static_cast<std::size_t>(s)] = std::vector<CardData>(all.begin() + 4, all.end());
    }
    StoreHands(hands);
    RoundData state;
    state.TricksLeft = 9;
    // North is to lead because it is stored as the previous winner; who held the two of clubs no
    // longer matters.
    state.PrevTrickWinner = 2;
    // Hand 2 is one with passing, so this flag is what keeps the stored hands from being exchanged
    // again.
    state.IsCardsPassed = true;
    auto round = PlayRound(2, state, RoundSettings{false, true, true});
    const std::string log = Log();
    // The numbering has to go on from the stored position: no first trick, the fifth led by North,
    // and play up to the thirteenth.
    EXPECT_EQ(log.find("\nT:[1]"), std::string::npos);
    EXPECT_NE(log.find("\nT:[5]\n\nPLAYER:[North]\n"), std::string::npos);
    EXPECT_NE(log.find("\nT:[13]\n"), std::string::npos);
    EXPECT_EQ(scene.sound.Count("pass_cards"), 1 + 9); // the deal and one per collected trick
    EXPECT_EQ(round->GetData()->TricksLeft, 0);
    // Cards played before the save stayed in the deck; all 52 are back now.
    EXPECT_EQ(scene.deck->Size(), 52);
}
