// The match's events as the user sees them: which panel comes up, what it says, and that each
// continuation is called once, when the user (or the notice's fade) answers.

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace hearts;
using hearts::uitest::UiScene;

bool Live(const engine::Component* c) {
    return c && c->GetObject().ActiveInHierarchy();
}

// A match record with these totals for South, West, North, East after `hands` finished hands; each hand
// scores total/hands, the last hand takes the rest.
std::shared_ptr<HeartsData> Record(std::array<int, 4> totals, int hands = 1,
                                   std::array<int, 4> lastMarks = {}) {
    auto data = std::make_shared<HeartsData>();
    data->CurrendRoundIndex = hands + 1;
    const char* names[] = {"You", "West", "North", "East"};
    for (int seat = 0; seat < 4; ++seat) {
        data->InitPlayerHistory(names[seat], static_cast<PlayerPosition>(seat));
        int running = 0;
        for (int h = 0; h < hands; ++h) {
            auto hand = std::make_shared<PlayerData>();
            hand->Score = h + 1 < hands ? totals[seat] / hands : totals[seat] - running;
            running += hand->Score;
            hand->TotalScore = running;
            hand->Marks = h + 1 == hands ? lastMarks[seat] : 0;
            data->AddPlayerRound(static_cast<PlayerPosition>(seat), hand);
        }
    }
    return data;
}

struct EventsOnly : ::testing::Test {
    UiScene scene{{.withController = false}};
    int calls = 0;
    std::function<void()> Counter() {
        return [this] { ++calls; };
    }
};

TEST_F(EventsOnly, HandEndShowsTheHandAndContinueAnswersOnce) {
    auto& panel = *scene.Manager().endHandPanelControll;
    Hearts::roundEndedEvent.Invoke(Record({26, 0, 0, 0}, 1, {1, 0, 0, 0}), Counter());
    scene.Seconds(0.5);
    ASSERT_TRUE(Live(&panel));
    auto& south = *panel.statsDictionary.rows.at(PlayerPosition::South);
    EXPECT_EQ(south.playerName->text, "You");
    EXPECT_EQ(south.handScores->text, "26");
    EXPECT_EQ(south.totalScore->text, "26");
    EXPECT_TRUE(south.handMarks->IsActive(Marks::QUEEN_OF_SPADES));
    EXPECT_FALSE(south.handMarks->IsActive(Marks::MOON_SHOT));

    ASSERT_TRUE(scene.Tap(panel.continueButton.Get()));
    EXPECT_EQ(calls, 1);
    scene.Frames(1);
    panel.continueButton->Press(); // a second press while the panel fades out
    EXPECT_EQ(calls, 1);
    scene.Seconds(0.5);
    EXPECT_FALSE(Live(&panel));

    // The next hand end binds afresh: one press, one answer.
    Hearts::roundEndedEvent.Invoke(Record({30, 2, 0, 0}, 2), Counter());
    scene.Seconds(0.5);
    ASSERT_TRUE(scene.Tap(panel.continueButton.Get()));
    EXPECT_EQ(calls, 2);
}

TEST_F(EventsOnly, ResultRanksTheSeatsAndPlayAgainAnswersOnce) {
    auto& panel = *scene.Manager().winLosePanelControll;
    // North and West tie on 40: West comes first in the record, so it is placed higher.
    Hearts::gameLoseEvent.Invoke(Record({101, 40, 40, 70}), Counter());
    scene.Seconds(0.5);
    ASSERT_TRUE(Live(&panel));
    EXPECT_FALSE(panel.winItems.front()->ActiveSelf());
    EXPECT_TRUE(panel.loseItems.front()->ActiveSelf());
    auto place = [&](PlayerPosition p) {
        return panel.statsDictionary.rows.at(p)->GetObject().SiblingIndex();
    };
    EXPECT_EQ(place(PlayerPosition::West), 0);
    EXPECT_EQ(place(PlayerPosition::North), 1);
    EXPECT_EQ(place(PlayerPosition::East), 2);
    EXPECT_EQ(place(PlayerPosition::South), 3);
    EXPECT_EQ(panel.statsDictionary.rows.at(PlayerPosition::South)->totalScore->text, "101");

    ASSERT_TRUE(scene.Tap(panel.shareButton.Get())); // sharing does not end the match
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(scene.Tap(panel.playAgainButton.Get()));
    panel.playAgainButton->Press();
    EXPECT_EQ(calls, 1);
    scene.Seconds(0.5);
    EXPECT_FALSE(Live(&panel));

    // A win in the next match: only the win look, and every row placed anew.
    Hearts::gameWinEvent.Invoke(Record({20, 60, 90, 110}), Counter());
    scene.Seconds(0.5);
    EXPECT_TRUE(panel.winItems.front()->ActiveSelf());
    EXPECT_FALSE(panel.loseItems.front()->ActiveSelf());
    EXPECT_EQ(place(PlayerPosition::South), 0);
    EXPECT_EQ(place(PlayerPosition::East), 3);
    ASSERT_TRUE(scene.Tap(panel.playAgainButton.Get()));
    EXPECT_EQ(calls, 2);
}

TEST_F(EventsOnly, HeartsBrokenNoticeGoesAtTheEndOfItsFadeIn) {
    auto& notice = *scene.Manager().heartsBrokenPanelControll;
    bool shownFinished = false;
    notice.showingFinished.Add([&] { shownFinished = true; });
    Trick::heartsBrokenEvent.Invoke(Counter());
    EXPECT_TRUE(Live(&notice));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(scene.RunUntil([&] { return calls > 0; }, 2));
    EXPECT_TRUE(shownFinished);
    EXPECT_FALSE(Live(&notice)); // removed at once, no fade out
    EXPECT_EQ(calls, 1);

    // Shown again in a later hand: it fades in again and answers again.
    Trick::heartsBrokenEvent.Invoke(Counter());
    ASSERT_TRUE(scene.RunUntil([&] { return calls > 1; }, 2));
    EXPECT_EQ(calls, 2);
}

TEST_F(EventsOnly, ShootTheMoonNoticeFadesInAndOutBeforeTheRoundGoesOn) {
    auto& notice = *scene.Manager().shootTheMoonPanelControll;
    bool faded = false;
    notice.showingFinished.Add([&] { faded = true; });
    Round::shootTheMoonEvent.Invoke(Counter());
    ASSERT_TRUE(scene.RunUntil([&] { return faded; }, 2));
    EXPECT_EQ(calls, 0); // still fading out
    EXPECT_TRUE(Live(&notice));
    ASSERT_TRUE(scene.RunUntil([&] { return calls > 0; }, 2));
    EXPECT_FALSE(Live(&notice));
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsOnly, PassPanelBindsItsButtonOncePerHandAndOpensWithTheButtonHidden) {
    auto& panel = *scene.Manager().selectThreeCardsPanel;
    engine::Button& pass = *panel.passButton;
    int ownListeners = -1; // the button's own (its click sound), known once it has been live
    const PassingCardsDirection directions[] = {PassingCardsDirection::Left, PassingCardsDirection::Right,
                                                PassingCardsDirection::Across, PassingCardsDirection::Left};
    for (PassingCardsDirection direction : directions) {
        bool shown = false;
        panel.showingFinished.Add([&] { shown = true; });
        Human::passCardsEvent.Invoke(scene.human, direction);
        EXPECT_FALSE(pass.GetObject().ActiveSelf());
        EXPECT_EQ(panel.text->text, SelectThreeCardsPanelUI::InstructionText(direction));
        if (ownListeners >= 0) {
            EXPECT_EQ(pass.onClick.Count(), ownListeners + 1);
        }
        ASSERT_TRUE(scene.RunUntil([&] { return shown; }, 2));
        EXPECT_TRUE(scene.human->IsSelectingAllowed());
        Human::selectedPassingCardsCountChanged.Invoke(3);
        EXPECT_TRUE(pass.GetObject().ActiveSelf());
        Human::passCardsSubmittedEvent.Invoke();
        ASSERT_TRUE(scene.RunUntil([&] { return !panel.GetObject().ActiveSelf(); }, 2));
        if (ownListeners < 0) {
            ownListeners = pass.onClick.Count();
            EXPECT_EQ(ownListeners, 1);
        }
        EXPECT_EQ(pass.onClick.Count(), ownListeners);
        EXPECT_EQ(panel.showingFinished.Count(), 1); // only this test's own listener is left
        panel.showingFinished.Clear();
        scene.human->SetIsSelectingAllowed(false);
    }
}

TEST(PassPanelText, NamesTheDirection) {
    const std::pair<PassingCardsDirection, const char*> cases[] = {
        {PassingCardsDirection::Left, "Select 3 cards to pass Left"},
        {PassingCardsDirection::Right, "Select 3 cards to pass Right"},
        {PassingCardsDirection::Across, "Select 3 cards to pass Across"},
    };
    for (const auto& [direction, text] : cases) {
        EXPECT_EQ(SelectThreeCardsPanelUI::InstructionText(direction), text);
    }
}

} // namespace
