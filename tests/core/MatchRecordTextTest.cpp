// The match record's text is built once per trick from text kept between calls (the hands of past
// rounds). Whatever happens to the record between two calls, the kept writer must give exactly what
// a writer with nothing kept gives.

#include "core/MatchRecordText.h"
#include "core/HeartsData.h"
#include "core/rules/Deal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace hearts;
using json = nlohmann::json;

namespace {

// Four seats, `past` finished hands each and a hand being played.
HeartsData Match(int past) {
    HeartsData d;
    d.CurrentState = HeartsStates::PlayRound;
    d.CurrendRoundIndex = past + 1;
    const Hands deal = DealFromSeed(5);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        PlayerRoundsHistory h("Seat" + std::to_string(seat), static_cast<PlayerPosition>(seat));
        for (int i = 0; i < past; ++i) {
            auto done = std::make_shared<PlayerData>();
            // These figures only have to differ between seats and hands, not to obey the rules of
            // play: seat 2's second hand gets score 3, total 6 and 1 heart. Text kept for the
            // wrong hand then shows.
            done->Score = seat + i;
            done->TotalScore = (seat + 1) * (i + 1);
            done->HeartsCollected = i % 3;
            h.Rounds.push_back(done);
        }
        auto live = std::make_shared<PlayerData>();
        live->CardsData = deal[static_cast<std::size_t>(seat)].ToVector();
        h.Rounds.push_back(live);
        d.PlayersRoundsStatsHistory.push_back(h);
    }
    d.RoundData = std::make_shared<RoundData>(RoundData{13, -1, false, false, true});
    return d;
}

PlayerData& Hand(HeartsData& d, int seat, int hand) {
    // Returns the stored object itself, so a change through it happens in place and the shared
    // pointer in Rounds stays the same. The entry must not be null.
    return *d.PlayersRoundsStatsHistory[static_cast<std::size_t>(seat)]
                .Rounds[static_cast<std::size_t>(hand)];
}

struct Step {
    const char* what;
    std::function<void(HeartsData&)> change;
};

} // namespace

TEST(MatchRecordText, AWriterThatKeepsPastHandsWritesWhatAFreshOneWrites) {
    // The steps build on each other: each one changes what the steps before it left, so their
    // order matters. With Match(4) the hand being played has index 4, until the third step pushes
    // another and turns it into a past hand.
    const std::vector<Step> steps = {
        {"nothing changed", [](HeartsData&) {}},
        {"a trick is played",
         [](HeartsData& d) {
             for (PlayerRoundsHistory& h : d.PlayersRoundsStatsHistory) {
                 h.Rounds.back()->CardsData.pop_back();
             }
             Hand(d, 1, 4).Score = 1;
             d.RoundData->TricksLeft = 12;
             d.RoundData->PrevTrickWinner = 1;
         }},
        {"the hand is totalled and the next one begins",
         [](HeartsData& d) {
             // The finished hand changes its total and cards in the same step in which it becomes
             // a past hand, so text taken while it was being played is out of date.
             for (PlayerRoundsHistory& h : d.PlayersRoundsStatsHistory) {
                 h.Rounds.back()->TotalScore += 7;
                 h.Rounds.back()->CardsData.clear();
                 h.Rounds.push_back(std::make_shared<PlayerData>());
             }
             d.CurrendRoundIndex += 1;
         }},
        {"a past hand changes in place", [](HeartsData& d) { Hand(d, 2, 0).TotalScore = 99; }},
        {"the hand being played takes points",
         [](HeartsData& d) { d.PlayersRoundsStatsHistory[0].Rounds.back()->Score += 3; }},
        {"the hand being played is another object with the same values",
         [](HeartsData& d) {
             // A new pointer with equal values: the text must come out the same whether a writer
             // goes by object or by content.
             auto& rounds = d.PlayersRoundsStatsHistory[1].Rounds;
             rounds.back() = std::make_shared<PlayerData>(*rounds.back());
         }},
        {"the hand being played is missing",
         [](HeartsData& d) { d.PlayersRoundsStatsHistory[2].Rounds.back() = nullptr; }},
        {"nothing changed since", [](HeartsData&) {}},
        {"the hand being played is there again",
         [](HeartsData& d) {
             d.PlayersRoundsStatsHistory[2].Rounds.back() = std::make_shared<PlayerData>();
         }},
        {"a past hand is another object with the same values",
         [](HeartsData& d) {
             auto& rounds = d.PlayersRoundsStatsHistory[0].Rounds;
             rounds[1] = std::make_shared<PlayerData>(*rounds[1]);
         }},
        {"a past hand holds cards",
         [](HeartsData& d) { Hand(d, 3, 2).CardsData = {CardData(Suits::HEARTS, Ranks::ACE)}; }},
        {"a seat is renamed",
         [](HeartsData& d) { d.PlayersRoundsStatsHistory[1].ChangeName("Zoë \"the\" \\ one"); }},
        {"a name with a broken byte",
         [](HeartsData& d) {
             // The literal is split because \xffB would be read as one hex escape.
             d.PlayersRoundsStatsHistory[1].ChangeName("A\xff"
                                                       "B");
         }},
        {"a hand is missing", [](HeartsData& d) { d.PlayersRoundsStatsHistory[2].Rounds[1] = nullptr; }},
        {"the record is replaced by one with fewer hands (undo, a new match)",
         [](HeartsData& d) { d = Match(1); }},
        {"a seat has no history", [](HeartsData& d) { d.PlayersRoundsStatsHistory.pop_back(); }},
        {"the seats come back in another order",
         [](HeartsData& d) {
             d = Match(3);
             // Slot 0 now holds the seat that was in slot 3, so text kept by place in the list
             // alone would go to the wrong player.
             std::swap(d.PlayersRoundsStatsHistory[0], d.PlayersRoundsStatsHistory[3]);
         }},
        {"no hand state", [](HeartsData& d) { d.RoundData = nullptr; }},
        {"no history at all", [](HeartsData& d) { d.PlayersRoundsStatsHistory.clear(); }},
        {"a long match again", [](HeartsData& d) { d = Match(12); }},
    };
    HeartsData d = Match(4);
    MatchRecordText kept;
    for (const Step& step : steps) {
        step.change(d);
        const std::string text = kept.Of(d);
        // The kept writer runs once per step, so what it holds dates from the step before. Its
        // exact text is compared with that of a new writer; the parsed comparison with ToJson then
        // catches a mistake that both writers share.
        EXPECT_EQ(text, MatchRecordText().Of(d)) << "after: " << step.what;
        EXPECT_EQ(json::parse(text), json::parse(d.ToJson().dump())) << "after: " << step.what;
    }
}

TEST(MatchRecordText, NamesAreWrittenAsJsonStringsAndABrokenByteBecomesTheReplacementCharacter) {
    HeartsData d = Match(0);
    // One seat is enough, since only its name is searched for.
    d.PlayersRoundsStatsHistory.resize(1);
    d.PlayersRoundsStatsHistory[0].ChangeName("Zoë \"Q\" \\ \t A\xff"
                                              "B");
    const std::string text = MatchRecordText().Of(d);
    // The expected text mixes raw literals, where \" and \t stand as two characters each just as
    // JSON writes them, with a plain one for the bytes EF BF BD, the UTF-8 form of U+FFFD. The ë
    // is expected unescaped.
    EXPECT_NE(text.find(R"("Name":"Zoë \"Q\" \\ \t A)"
                        "\xef\xbf\xbd"
                        R"(B")"),
              std::string::npos)
        << text;
}
