/*
 * Checks the JSON form of a match record in both directions, what ToJson writes and what FromJson
 * takes or refuses, and how totals add up from hand to hand. FirstTrickRecord builds a valid
 * record, AsJson turns it into plain JSON, and PlayTricks and Total move that JSON on to later
 * moments of a match. PlayTricks must run before Total, because Total adds up the scores that
 * PlayTricks wrote. The two table tests change a fresh record for each case and check the reader's
 * verdict.
 */
#include "core/HeartsData.h"
#include "core/Marks.h"
#include "core/rules/Deal.h"

#include <gtest/gtest.h>

#include <functional>

using namespace hearts;
using json = nlohmann::json;

namespace {

// A match stored at the start of its first hand's first trick (hands dealt and passed).
HeartsData FirstTrickRecord(int handNumber = 1) {
    HeartsData d;
    d.CurrentState = HeartsStates::PlayRound;
    // Hand numbers start at 1 and match the length of the seats' histories while a hand is in
    // play, so hand 3 needs two finished hands and the live one in Rounds.
    d.CurrendRoundIndex = handNumber;
    const Hands deal = DealFromSeed(11);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        PlayerRoundsHistory h(std::string(ToString(static_cast<PlayerPosition>(seat))) + "_n",
                              static_cast<PlayerPosition>(seat));
        // Earlier hands: North took every heart and the queen each time.
        for (int i = 1; i < handNumber; ++i) {
            auto done = std::make_shared<PlayerData>();
            if (seat == 2) {
                done->HeartsCollected = 13;
                done->QueenOfSpadesCollected = true;
                done->Marks = static_cast<int>(Marks::QUEEN_OF_SPADES);
                done->Score = 26;
                // Running totals: for handNumber 3 North's finished hands carry 26 and 52. The
                // other seats keep the defaults, and the live hand's total is left alone until the
                // hand ends.
                done->TotalScore = 26 * i;
            }
            h.Rounds.push_back(done);
        }
        auto live = std::make_shared<PlayerData>();
        live->CardsData = deal[static_cast<std::size_t>(seat)].ToVector();
        h.Rounds.push_back(live);
        d.PlayersRoundsStatsHistory.push_back(h);
    }
    d.RoundData = std::make_shared<RoundData>();
    d.RoundData->IsCardsPassed = true;
    return d;
}

json AsJson(const HeartsData& d) {
    // Going through text gives a plain json value that the cases can edit. That type keeps its
    // keys sorted, so the written order can only be tested on the dumped text itself.
    return json::parse(d.ToJson().dump());
}

// Removes `count` cards from the end of every seat's live hand, as tricks that North took, and sets
// TricksLeft to match.
void PlayTricks(json& j, int count) {
    // The reference stays valid through the loops because only the CardsData arrays shrink, never
    // Rounds. Every hand must hold at least `count` cards, and the function fits a hand that has
    // lost no trick yet: TricksLeft is set from 13, not lowered.
    json& north = j["PlayersRoundsStatsHistory"][2]["Rounds"].back();
    for (auto& h : j["PlayersRoundsStatsHistory"]) {
        auto& cards = h["Rounds"].back()["CardsData"];
        for (int i = 0; i < count; ++i) {
            const CardData card(static_cast<Suits>(cards.back()["Suit"].get<int>()),
                                static_cast<Ranks>(cards.back()["Rank"].get<int>()));
            // Moving the points along with the cards keeps the record consistent: with all 13
            // tricks played North ends at 13 hearts, the queen and a score of 13 + 13 = 26.
            // TotalScore is not touched.
            if (card.IsHearts()) {
                north["HeartsCollected"] = north["HeartsCollected"].get<int>() + 1;
                north["Score"] = north["Score"].get<int>() + 1;
            } else if (card.IsQueenSpades()) {
                north["QueenOfSpadesCollected"] = true;
                north["Marks"] = 1;
                north["Score"] = north["Score"].get<int>() + 13;
            }
            cards.erase(cards.size() - 1);
        }
    }
    j["RoundData"]["TricksLeft"] = 13 - count;
    j["RoundData"]["PrevTrickWinner"] = 2;
}

// Totals the last hand on the one before, as the end of a hand does.
void Total(json& j) {
    for (auto& h : j["PlayersRoundsStatsHistory"]) {
        json& rounds = h["Rounds"];
        // The first hand has nothing before it and starts from 0; later ones start from the
        // previous hand's total. A third hand worth 26 after totals of 26 and 52 gets 78.
        const int before = rounds.size() > 1 ? rounds[rounds.size() - 2]["TotalScore"].get<int>() : 0;
        rounds.back()["TotalScore"] = before + rounds.back()["Score"].get<int>();
    }
}

} // namespace

// Compares the whole dumped string, so a renamed, reordered or added property fails here even if
// its value is right. ToJson only writes and does not judge: this record has a single seat, and
// its hand number 3 stands against one stored hand.
TEST(MatchRecordJson, WritesThePropertiesInDeclaredOrder) {
    HeartsData d;
    d.CurrentState = HeartsStates::PlayRound;
    d.CurrendRoundIndex = 3;
    PlayerRoundsHistory h("Ann", PlayerPosition::South);
    auto r = std::make_shared<PlayerData>();
    r->HeartsCollected = 2;
    r->Score = 2;
    r->TotalScore = 2;
    r->CardsData = {CardData(Suits::SPADES, Ranks::QUEEN)};
    h.Rounds.push_back(r);
    d.PlayersRoundsStatsHistory.push_back(h);
    d.RoundData = std::make_shared<RoundData>(RoundData{9, 1, true, false, true});
    EXPECT_EQ(
        d.ToJson().dump(),
        R"({"CurrentState":4,"CurrendRoundIndex":3,"PlayersRoundsStatsHistory":[{"Name":"Ann","Position":0,)"
        R"("Rounds":[{"CardsData":[{"Suit":2,"Rank":12}],"HeartsCollected":2,"Score":2,"TotalScore":2,)"
        R"("Marks":0,"QueenOfSpadesCollected":false,"JackDiamondsCollected":false}]}],)"
        R"("RoundData":{"TricksLeft":9,"PrevTrickWinner":1,"IsHeartsBroken":true,"IsShotTheMoon":false,)"
        R"("IsCardsPassed":true}})");
    d.RoundData = nullptr;
    EXPECT_NE(d.ToJson().dump().find(R"("RoundData":null)"), std::string::npos);
}

TEST(MatchRecordJson, ReadsBackWhatItWritesWithoutRegardToCase) {
    const HeartsData d = FirstTrickRecord(3);
    std::string why;
    auto back = HeartsData::FromJson(AsJson(d), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->ToJson(), d.ToJson());

    // Keys in another letter case, unknown keys, a missing leader.
    json j = AsJson(d);
    j["currentstate"] = j["CurrentState"];
    j.erase("CurrentState");
    j["Extra"] = {1, 2};
    // Without this key the reader falls back to -1, no trick won yet, which fits 13 tricks left.
    // The same -1 is refused in the rejection test once tricks have been played.
    j["RoundData"].erase("PrevTrickWinner");
    j["PlayersRoundsStatsHistory"][0]["rounds"] = j["PlayersRoundsStatsHistory"][0]["Rounds"];
    j["PlayersRoundsStatsHistory"][0].erase("Rounds");
    back = HeartsData::FromJson(j, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->RoundData->PrevTrickWinner, -1);
    EXPECT_EQ(back->RoundData->TricksLeft, 13);
    EXPECT_EQ(back->GetPlayerHistory(PlayerPosition::South)->GetRoundsCount(), 3);
}

TEST(MatchRecordJson, AcceptsEveryMomentAMatchCanBeStoredIn) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
    };
    const std::vector<Case> cases = {
        {"first trick", [](json&) {}},
        {"mid hand", [](json& j) { PlayTricks(j, 4); }},
        {"hand without passing, mid hand",
         [](json& j) {
             // The fourth hand is played without passing, so an unset IsCardsPassed is fine here
             // in mid hand, whereas the same flag in a first hand with tricks played is refused in
             // the next test.
             j = AsJson(FirstTrickRecord(4));
             PlayTricks(j, 2);
             j["RoundData"]["IsCardsPassed"] = false;
         }},
        {"before the passing", [](json& j) { j["RoundData"]["IsCardsPassed"] = false; }},
        {"finished hand not yet totalled", [](json& j) { PlayTricks(j, 13); }},
        {"between hands",
         [](json& j) {
             // Between hands the hand number has already moved on: one stored, totalled hand goes
             // with number 2. The order of the calls matters, as Total reads the score that
             // PlayTricks leaves.
             PlayTricks(j, 13);
             Total(j);
             j["CurrendRoundIndex"] = 2;
             j["CurrentState"] = 1;
         }},
        {"result shown",
         [](json& j) {
             PlayTricks(j, 13);
             Total(j);
             j["CurrendRoundIndex"] = 2;
             j["CurrentState"] = 6;
         }},
        {"new match before its first hand",
         [](json& j) {
             for (auto& h : j["PlayersRoundsStatsHistory"]) {
                 h["Rounds"] = json::array();
             }
             j["RoundData"] = nullptr;
         }},
    };
    for (const Case& c : cases) {
        json j = AsJson(FirstTrickRecord());
        c.change(j);
        std::string why;
        EXPECT_TRUE(HeartsData::FromJson(j, why)) << c.name << ": " << why;
    }
}

TEST(MatchRecordJson, RejectsRecordsThatCannotBePlayedOn) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
    };
    // The json& return type matters: without it the lambda would return a copy, and the changes
    // the cases make would never reach the record under test.
    auto history = [](json& j, int seat) -> json& {
        return j["PlayersRoundsStatsHistory"][static_cast<std::size_t>(seat)];
    };
    auto live = [&](json& j, int seat) -> json& { return history(j, seat)["Rounds"].back(); };
    const std::vector<Case> cases = {
        {"not an object", [](json& j) { j = json::array(); }},
        {"a seat missing", [](json& j) { j["PlayersRoundsStatsHistory"].erase(3); }},
        {"a seat twice", [&](json& j) { history(j, 3)["Position"] = 0; }},
        {"a seat outside the table", [&](json& j) { history(j, 3)["Position"] = 4; }},
        {"a card outside the deck", [&](json& j) { live(j, 1)["CardsData"][0]["Rank"] = 15; }},
        {"a suit outside the deck", [&](json& j) { live(j, 1)["CardsData"][0]["Suit"] = 4; }},
        {"a card held twice", [&](json& j) { live(j, 1)["CardsData"][0] = live(j, 0)["CardsData"][0]; }},
        {"a card twice in one hand",
         [&](json& j) { live(j, 1)["CardsData"][1] = live(j, 1)["CardsData"][0]; }},
        {"hands larger than the tricks left", [](json& j) { j["RoundData"]["TricksLeft"] = 12; }},
        {"one hand short", [&](json& j) { live(j, 2)["CardsData"].erase(0); }},
        {"leader outside the table",
         [](json& j) {
             PlayTricks(j, 3);
             j["RoundData"]["PrevTrickWinner"] = 4;
         }},
        {"no leader after tricks",
         [](json& j) {
             PlayTricks(j, 3);
             j["RoundData"]["PrevTrickWinner"] = -1;
         }},
        {"tricks before the passing",
         [](json& j) {
             PlayTricks(j, 3);
             j["RoundData"]["IsCardsPassed"] = false;
         }},
        {"tricks left beyond a hand", [](json& j) { j["RoundData"]["TricksLeft"] = 14; }},
        {"state Init", [](json& j) { j["CurrentState"] = 0; }},
        {"state DealCards", [](json& j) { j["CurrentState"] = 2; }},
        {"state PassCards", [](json& j) { j["CurrentState"] = 3; }},
        {"unknown state", [](json& j) { j["CurrentState"] = 7; }},
        {"no state", [](json& j) { j.erase("CurrentState"); }},
        {"hand number 0", [](json& j) { j["CurrendRoundIndex"] = 0; }},
        {"hand number beyond the history", [](json& j) { j["CurrendRoundIndex"] = 5; }},
        {"histories of different lengths",
         [&](json& j) { history(j, 2)["Rounds"].push_back(json::object()); }},
        {"a hand in progress between hands", [](json& j) { j["CurrentState"] = 1; }},
        {"current hand without its state", [](json& j) { j["RoundData"] = nullptr; }},
        {"a score of the wrong type", [&](json& j) { live(j, 0)["Score"] = "12"; }},
        {"cards that are not a list", [&](json& j) { live(j, 0)["CardsData"] = json::object(); }},
        {"an impossible total", [&](json& j) { live(j, 0)["TotalScore"] = 2147483647; }},
        {"hearts beyond the deck", [&](json& j) { live(j, 0)["HeartsCollected"] = 14; }},
        {"unknown marks", [&](json& j) { live(j, 0)["Marks"] = 8; }},
        {"a name that is not text", [&](json& j) { history(j, 0)["Name"] = 5; }},
        {"a huge name", [&](json& j) { history(j, 0)["Name"] = std::string(100000, 'x'); }},
        {"a name longer than a name may be", [&](json& j) { history(j, 0)["Name"] = "ABCDEFGHIJ"; }},
        {"an empty name", [&](json& j) { history(j, 0)["Name"] = ""; }},
        // Hands that no play can produce; each is one field away from a real one.
        {"a heart taken that is still held",
         [&](json& j) {
             // Heart count and score agree with each other here, but all 13 hearts are still in
             // the four hands, so the reader has to compare what was taken with what is held.
             live(j, 0)["HeartsCollected"] = 1;
             live(j, 0)["Score"] = 1;
         }},
        {"the queen taken while still held",
         [&](json& j) {
             live(j, 1)["QueenOfSpadesCollected"] = true;
             live(j, 1)["Marks"] = 1;
             live(j, 1)["Score"] = 13;
         }},
        {"the queen taken twice",
         [&](json& j) {
             // After 13 tricks North already has the queen. Giving it to seat 3 as well, with a
             // matching badge and score, leaves the comparison between seats to expose it.
             PlayTricks(j, 13);
             live(j, 3)["QueenOfSpadesCollected"] = true;
             live(j, 3)["Marks"] = 1;
             live(j, 3)["Score"] = 13;
         }},
        {"more than 13 hearts in all",
         [&](json& j) {
             PlayTricks(j, 13);
             live(j, 1)["HeartsCollected"] = 3;
         }},
        {"points without cards to show for them", [&](json& j) { live(j, 2)["Score"] = 5; }},
        {"a badge without its card", [&](json& j) { live(j, 0)["Marks"] = 1; }},
        {"a moon shot without the hearts",
         [&](json& j) {
             live(j, 0)["Marks"] = 4;
             j["RoundData"]["IsShotTheMoon"] = true;
         }},
        {"a moon shot flag without a shooter", [](json& j) { j["RoundData"]["IsShotTheMoon"] = true; }},
        {"a total that does not follow from the scores",
         [](json& j) {
             // Two finished hands of 26 must total 52, so 51 is off by a single point.
             j = AsJson(FirstTrickRecord(3));
             j["PlayersRoundsStatsHistory"][2]["Rounds"][1]["TotalScore"] = 51;
         }},
        {"cards still held after a hand",
         [](json& j) {
             // Hand 1 is finished and must hold no cards; putting one back into seat 0's list
             // breaks that. The nested braces make an array with one object, not nested arrays of
             // pairs.
             j = AsJson(FirstTrickRecord(2));
             j["PlayersRoundsStatsHistory"][0]["Rounds"][0]["CardsData"] =
                 json::array({{{"Suit", 0}, {"Rank", 2}}});
         }},
    };
    for (const Case& c : cases) {
        // The untouched record is the "first trick" case accepted above, so a refusal comes from
        // the change alone. A fresh one each time keeps the changes from piling up.
        json j = AsJson(FirstTrickRecord());
        c.change(j);
        std::string why;
        EXPECT_FALSE(HeartsData::FromJson(j, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(MatchRecordJson, TotalsEachHandOnThePreviousOne) {
    HeartsData d;
    d.InitPlayerHistory("S", PlayerPosition::South);
    d.InitPlayerHistory("W", PlayerPosition::West);
    std::vector<int> totals;
    // Both seats get the same scores, among them a 0 to show that a hand without points still
    // carries the total on: 5, then 5 + 26 = 31, then 31 + 0 = 31.
    for (int score : {5, 26, 0}) {
        for (auto position : {PlayerPosition::South, PlayerPosition::West}) {
            auto r = std::make_shared<PlayerData>();
            r->Score = score;
            d.AddPlayerRound(position, r);
        }
        d.CurrendRoundIndex += 1;
        d.SummarizeRoundStats();
        totals.push_back(d.GetPlayerHistory(PlayerPosition::South)->GetLastRoundStats()->TotalScore);
    }
    EXPECT_EQ(totals, (std::vector<int>{5, 31, 31}));
    // A rename keeps the entries.
    d.InitPlayerHistory("Sam", PlayerPosition::South);
    EXPECT_EQ(d.GetPlayerHistory(PlayerPosition::South)->Name, "Sam");
    EXPECT_EQ(d.GetPlayerHistory(PlayerPosition::South)->GetRoundsCount(), 3);
    EXPECT_EQ(d.PlayersRoundsStatsHistory.size(), 2u);
    // Three hands have indices 0 to 2; 3 and -1 fall just outside at either end and give null, not
    // an out-of-range read. North was never set up, so it has no history.
    EXPECT_EQ(d.GetPlayerHistory(PlayerPosition::South)->GetRoundStats(3), nullptr);
    EXPECT_EQ(d.GetPlayerHistory(PlayerPosition::South)->GetRoundStats(-1), nullptr);
    EXPECT_EQ(d.GetPlayerHistory(PlayerPosition::North), nullptr);
}
