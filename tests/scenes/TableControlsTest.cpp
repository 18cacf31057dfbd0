// The table's own controls on the game screen, in both layouts, clicked through the event system: the
// question the restart control asks and the "Undo" control.

#include "UiTestScene.h"

#include "core/Round.h"
#include "core/Trick.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/StatsManager.h"
#include "ui/UndoControllerUI.h"
#include "ui/WinLosePanelControllerUI.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace hearts;
using hearts::uitest::UiScene;
using hearts::uitest::UiSceneOptions;

bool Live(const engine::Object* o) {
    return o && o->ActiveInHierarchy();
}

UiSceneOptions Layout(MintLayout layout) {
    UiSceneOptions o;
    o.layout = layout;
    o.screen = layout == MintLayout::Phone ? engine::Screen::phonePreset() : engine::Screen::tabletPreset();
    return o;
}

struct TableControls : ::testing::TestWithParam<MintLayout> {
    UiScene scene{Layout(GetParam())};
    engine::Object* Hud(const char* button) { return scene.panels.hud->Find(button); }
    engine::Object* Question() { return scene.Find("Canvas/Panels/RestartPanel"); }
    engine::Button* UndoButton() { return scene.panels.undo->undoButton.Get(); }
    int undos = 0;
    engine::Event<>::Id counting = Hearts::undone.Add([this] { ++undos; });
    ~TableControls() override { Hearts::undone.Remove(counting); }

    // South's card of the trick on the table (null before South has played to it).
    bool SouthPlayedToTrick() {
        const Round* round = scene.hearts->CurrentRound().get();
        const Trick* trick = round ? round->PlayingTrick() : nullptr;
        return trick && trick->GetPlayedCards()[0];
    }
    // What a player sees of the table at a decision: every seat's cards and score, and the hand's state.
    std::string Table() {
        std::string out = scene.hearts->GetData()->RoundData->ToJson().dump();
        for (Player* p : scene.players) {
            out += " |" + p->GetHandInfo() + " " + std::to_string(p->GetData()->Score);
        }
        return out;
    }
    // Runs until South is asked to play, South playing as a person would until then.
    bool UntilSouthPlays(double seconds = 120) {
        return scene.RunUntil([&] { return scene.human->IsChoosingPlay(); }, seconds,
                              [&] { scene.PlaySouth(); });
    }
};

TEST_P(TableControls, RestartAsksOnlyWhileAMatchIsInProgress) {
    // Nothing passed or played yet: a tap restarts at once.
    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    EXPECT_FALSE(Live(Question()));
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 1);
    scene.Frames(3);

    // Once the cards are passed the match has something to lose.
    ASSERT_TRUE(
        scene.RunUntil([&] { return scene.hearts->IsMatchInProgress(); }, 60, [&] { scene.PlaySouth(); }));
    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    ASSERT_TRUE(Live(Question()));
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 1);
    // The question is modal: the table's controls under it take no taps.
    EXPECT_FALSE(scene.Tap(Hud("RestartButton")));
    ASSERT_TRUE(scene.Tap(Question()->Find("Safe/Window/CancelButton")));
    EXPECT_FALSE(Live(Question()));
    engine::Ref<Hearts> kept(scene.hearts);
    scene.Frames(3);
    EXPECT_TRUE(kept);

    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    ASSERT_TRUE(scene.Tap(Question()->Find("Safe/Window/ConfirmButton")));
    scene.Frames(3);
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 2);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(scene.hearts->IsMatchInProgress());
}

// Undo takes back South's card and the trick it was played to; South chooses again from the same table.
TEST_P(TableControls, UndoTakesBackTheTrickSouthLastPlayedTo) {
    ASSERT_TRUE(UntilSouthPlays());
    EXPECT_FALSE(UndoButton()->IsInteractable()) << "nothing of this hand to undo yet";
    EXPECT_FALSE(scene.Tap(UndoButton()) && scene.hearts->CanUndo());
    const std::string before = Table();
    const int tricksLeft = scene.hearts->GetData()->RoundData->TricksLeft;

    scene.PlaySouth();
    ASSERT_TRUE(scene.RunUntil([&] { return SouthPlayedToTrick(); }, 10));
    scene.Frames(1); // the control follows on its next frame
    ASSERT_TRUE(UndoButton()->IsInteractable());
    ASSERT_TRUE(scene.Tap(UndoButton()));
    EXPECT_FALSE(UndoButton()->IsInteractable()) << "the hand is being dealt again";
    ASSERT_TRUE(UntilSouthPlays(30));
    EXPECT_EQ(scene.hearts->GetData()->RoundData->TricksLeft, tricksLeft);
    EXPECT_EQ(Table(), before);
    EXPECT_FALSE(SouthPlayedToTrick());

    // A trick later, before South has played to the next one, Undo goes back one trick.
    scene.PlaySouth();
    ASSERT_TRUE(
        scene.RunUntil([&] { return scene.hearts->GetData()->RoundData->TricksLeft == tricksLeft - 1; }, 30,
                       [&] { scene.PlaySouth(); }));
    ASSERT_TRUE(scene.RunUntil(
        [&] { return scene.hearts->CurrentRound()->PlayingTrick() && !SouthPlayedToTrick(); }, 10));
    ASSERT_TRUE(scene.Tap(UndoButton()));
    ASSERT_TRUE(UntilSouthPlays(30));
    EXPECT_EQ(Table(), before);
}

// Undo and then a restart of the program (the save file) land on the same table.
TEST_P(TableControls, UndoThenResumeLandOnTheSameTable) {
    ASSERT_TRUE(UntilSouthPlays());
    for (int played = 0; played < 3; ++played) { // a few tricks in
        scene.PlaySouth();
        ASSERT_TRUE(scene.RunUntil([&] { return SouthPlayedToTrick(); }, 10));
        ASSERT_TRUE(UntilSouthPlays());
    }
    scene.PlaySouth();
    ASSERT_TRUE(scene.RunUntil([&] { return SouthPlayedToTrick(); }, 10));
    scene.Frames(1);
    ASSERT_TRUE(scene.Tap(UndoButton()));
    ASSERT_TRUE(UntilSouthPlays(30));
    ASSERT_EQ(undos, 1);
    const std::string undone = Table();

    scene.Restart();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.human->IsChoosingPlay(); }, 30));
    EXPECT_EQ(Table(), undone);
}

// A whole match with undos in it stays legal (every card in one place, every hand the size the tricks
// left say) and ends on the result panel; the lifetime statistics count each trick once.
TEST_P(TableControls, AMatchWithUndosStaysLegalAndEndsNormally) {
    GameplaySettingsManager::Instance()->GetSettings().GameSettings().SetMatchScore(50);
    ASSERT_TRUE(scene.Tap(Hud("RestartButton"))); // nothing played yet: restarts at once
    scene.Frames(3);

    auto& result = *scene.Manager().winLosePanelControll;
    bool ended = false;
    result.showingFinished.Add([&] { ended = true; });
    auto& endHand = *scene.Manager().endHandPanelControll;
    bool continuePending = false;
    endHand.showingFinished.Add([&] { continuePending = true; });

    int southCards = 0;
    bool wasPlayed = false;
    const bool each =
        scene.RunUntil([&] { return ended; }, 7200,
                       [&] {
                           if (continuePending) {
                               continuePending = false;
                               EXPECT_TRUE(scene.Tap(endHand.continueButton.Get()));
                           }
                           if (scene.human->IsChoosingPlay()) {
                               // Every card is in one place: the four hands hold what the tricks left say.
                               const int left = scene.hearts->GetData()->RoundData->TricksLeft;
                               std::set<std::string> seen;
                               for (Player* p : scene.players) {
                                   EXPECT_LE(p->hand->Size(), left);
                                   EXPECT_GE(p->hand->Size(), left - 1);
                                   for (int i = 0; i < p->hand->Size(); ++i) {
                                       EXPECT_TRUE(seen.insert(p->hand->Get(i)->ToString()).second);
                                   }
                               }
                               EXPECT_EQ(scene.human->hand->Size(), left);
                           }
                           // Every fourth card South plays is taken back.
                           const bool played = SouthPlayedToTrick();
                           if (played && !wasPlayed && ++southCards % 4 == 0 && scene.hearts->CanUndo()) {
                               ++undos;
                               EXPECT_TRUE(scene.Tap(UndoButton()));
                               wasPlayed = false;
                               return;
                           }
                           wasPlayed = played;
                           scene.PlaySouth();
                       });
    ASSERT_TRUE(each);
    EXPECT_GT(undos, 3);
    int southHearts = 0;
    for (const auto& h : scene.hearts->GetData()->PlayersRoundsStatsHistory) {
        if (h.Position == PlayerPosition::South) {
            for (int i = 0; i < h.GetRoundsCount(); ++i) {
                southHearts += h.GetRoundStats(i)->HeartsCollected;
            }
        }
    }
    EXPECT_EQ(StatsManager::HeartsCollected(), southHearts);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableControls, ::testing::Values(MintLayout::Phone, MintLayout::Tablet),
                         [](const auto& info) {
                             return info.param == MintLayout::Phone ? "Phone" : "Tablet";
                         });

} // namespace
