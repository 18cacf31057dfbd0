// The game screen with the real match: the pass panel, the hand-end panel, the scores panel, renaming,
// the settings and the table's buttons, clicked through the event system.

#include "UiTestScene.h"

#include "core/Round.h"
#include "engine/InputField.h"
#include "engine/Toggle.h"
#include "engine/Utf8.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/StatsManager.h"
#include "ui/StatisticsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using namespace hearts;
using hearts::uitest::UiScene;

// A null pointer counts as not live, so an expected false does not prove that the component
// exists, while an expected true does.
bool Live(const engine::Component* c) {
    return c && c->GetObject().ActiveInHierarchy();
}
// The same test for whole objects, so that the result of a Find by path can be passed in directly.
bool Live(const engine::Object* o) {
    return o && o->ActiveInHierarchy();
}

// Fixture for the tests that need a running match. The accessors ask the scene's manager anew on
// each call, since scene.Restart() and the restart control replace the scene. A reference kept
// from one of them belongs to the scene it was taken from, so take a new one after a rebuild.
struct MatchScreen : ::testing::Test {
    UiScene scene;
    SelectThreeCardsPanelUI& Pass() { return *scene.Manager().selectThreeCardsPanel; }
    EndHandPanelControllerUI& EndHand() { return *scene.Manager().endHandPanelControll; }
    ScoresPanelControllerUI& Scores() { return *scene.Manager().scoresPanelController; }
    SettingsPanelControllerUI& Settings() { return *scene.Manager().settingsPanelController; }
    engine::Object* Hud(const char* button) { return scene.panels.hud->Find(button); }

    // Plays South until the hand-end panel is up (and its fade in done), then presses Continue.
    void FinishHand() {
        bool shown = false;
        EndHand().showingFinished.Add([&] { shown = true; });
        // South is the human seat, so the step callback has to play its cards while the loop waits
        // for the panel. A fatal assertion in this helper leaves the helper alone: the failure is
        // recorded, but the calling test runs on.
        ASSERT_TRUE(scene.RunUntil([&] { return shown; }, 600, [&] { scene.PlaySouth(); }));
        ASSERT_TRUE(scene.Tap(EndHand().continueButton.Get()));
    }
};

// Follows the button through a whole selection: hidden below three cards, shown at three, hidden
// again after a deselect, and switched off once the cards are passed.
TEST_F(MatchScreen, PassPanelSaysTheDirectionAndShowsPassAtThreeCards) {
    bool shown = false;
    Pass().showingFinished.Add([&] { shown = true; });
    // The panel is live from the start of its fade, while showingFinished fires at the end of it.
    // Waiting on the two conditions separately lets the checks in between see the fade itself.
    ASSERT_TRUE(scene.RunUntil([&] { return Live(&Pass()); }, 30));
    EXPECT_EQ(Pass().text->text, "Select 3 cards to pass Left");
    EXPECT_FALSE(Live(Pass().passButton.Get()));
    // No picking while the panel fades in.
    EXPECT_FALSE(scene.human->IsSelectingAllowed());
    ASSERT_TRUE(scene.RunUntil([&] { return shown; }, 5));
    EXPECT_TRUE(scene.human->IsSelectingAllowed());

    Hand& hand = *scene.human->hand;
    // Clicks the first four cards and records the button's state after each click, so one
    // comparison covers the whole sequence. The fourth entry stays true because the refused card
    // leaves the three earlier ones selected.
    const std::vector<bool> visible = [&] {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) {
            scene.human->OnCardClicked(hand.Get(i));
            out.push_back(Live(Pass().passButton.Get()));
        }
        return out;
    }();
    EXPECT_EQ(visible, (std::vector<bool>{false, false, true, true})); // a fourth card is refused
    scene.human->OnCardClicked(hand.Get(2));                           // deselect one
    EXPECT_FALSE(Live(Pass().passButton.Get()));
    // The card refused a moment ago is accepted now, because the deselect left two cards selected:
    // 0 and 1, then 0, 1 and 3.
    scene.human->OnCardClicked(hand.Get(3));
    ASSERT_TRUE(Live(Pass().passButton.Get()));

    ASSERT_TRUE(scene.Tap(Pass().passButton.Get()));
    // The submission is visible right after the tap, before the panel has faded out.
    EXPECT_TRUE(scene.human->isCardsSubmited);
    ASSERT_TRUE(scene.RunUntil([&] { return !Live(&Pass()); }, 5));
    // Live would be false here anyway, as the panel around the button is hidden. ActiveSelf reads
    // the button's own flag, which shows that the button will not be there when the panel next
    // opens.
    EXPECT_FALSE(Pass().passButton->GetObject().ActiveSelf());
}

// Plays two real hands. The scores depend on the play, so the panels are compared with the match
// record and not with fixed numbers.
TEST_F(MatchScreen, HandsGoOnThroughTheHandEndPanelAndTheScoresPage) {
    FinishHand();
    // Continue has already been pressed, but the rows keep the finished hand's texts, so they can
    // still be read.
    const auto& south = *EndHand().statsDictionary.rows.at(PlayerPosition::South);
    // The last round in the history is the hand just finished, the one that the hand-end rows
    // describe.
    std::shared_ptr<PlayerData> last =
        scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::South)->GetLastRoundStats();
    EXPECT_EQ(south.handScores->text, std::to_string(last->Score));
    EXPECT_EQ(south.totalScore->text, std::to_string(last->TotalScore));
    EXPECT_EQ(south.playerName->text, "You");

    // The second hand passes right, and the pass panel says so.
    ASSERT_TRUE(scene.RunUntil([&] { return Live(&Pass()); }, 30));
    EXPECT_EQ(Pass().text->text, "Select 3 cards to pass Right");
    EXPECT_FALSE(Live(&EndHand()));
    FinishHand();

    // Two finished hands: the scores panel opens on the newest and pages back.
    ASSERT_TRUE(scene.RunUntil([&] { return !Live(&EndHand()); }, 5));
    ASSERT_TRUE(scene.Tap(Hud("ScoresButton")));
    scene.Seconds(0.5);
    ASSERT_TRUE(Live(&Scores()));
    // The counter reads page/finished hands. On the newest page there is nothing to go forward to,
    // so the next button is hidden; on page 1 it is the previous button that is hidden.
    EXPECT_EQ(Scores().roundsCounter->text, "2/2");
    EXPECT_TRUE(Live(Scores().prevButton.Get()));
    EXPECT_FALSE(Live(Scores().nextButton.Get()));
    ASSERT_TRUE(scene.Tap(Scores().prevButton.Get()));
    EXPECT_EQ(Scores().roundsCounter->text, "1/2");
    EXPECT_FALSE(Live(Scores().prevButton.Get()));
    EXPECT_TRUE(Live(Scores().nextButton.Get()));
    // Rounds are counted from zero in the history and from one on the page, so round 0 belongs to
    // the page "1/2".
    std::shared_ptr<PlayerData> first =
        scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::West)->GetRoundStats(0);
    EXPECT_EQ(Scores().statsDictionary.rows.at(PlayerPosition::West)->handScores->text,
              std::to_string(first->Score));
    ASSERT_TRUE(
        scene.Tap(scene.Manager().scoresPanelController->GetObject().Find("Safe/Window/CloseButton")));
    ASSERT_TRUE(scene.RunUntil([&] { return !Live(&Scores()); }, 5));
}

// Before the first hand ends the match record is empty: the scores page names the seats as the
// table does ("You", not "South").
TEST_F(MatchScreen, ScoresBeforeTheFirstHandEndsNameTheSeatsAsTheTableDoes) {
    // Once the pass panel is up the match is running, but no hand has been finished yet.
    ASSERT_TRUE(scene.RunUntil([&] { return Live(&Pass()); }, 30));
    ASSERT_TRUE(scene.Tap(Hud("ScoresButton")));
    scene.Seconds(0.5);
    ASSERT_TRUE(Live(&Scores()));
    EXPECT_EQ(Scores().roundsCounter->text, "0/00");
    // The seat number serves both as the PlayerPosition value and as the index into the scene's
    // players, so the two orders have to agree.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(Scores().statsDictionary.rows.at(static_cast<PlayerPosition>(seat))->playerName->text,
                  scene.players[static_cast<std::size_t>(seat)]->Name());
    }
    // The loop would also pass if the page and the table both said "South"; this line fixes the
    // actual word.
    EXPECT_EQ(Scores().statsDictionary.rows.at(PlayerPosition::South)->playerName->text, "You");
}

// Builds its own scene without the match controller, so the page is fed by the record made here
// and no running match can change it. That allows exact numbers on each page.
TEST(ScoresPaging, FiveHandsPageBackToTheFirstAndANewMatchClears) {
    UiScene scene{{.withController = false}};
    ScoresPanelControllerUI& scores = *scene.Manager().scoresPanelController;
    auto data = std::make_shared<HeartsData>();
    for (int seat = 0; seat < 4; ++seat) {
        data->InitPlayerHistory("P" + std::to_string(seat), static_cast<PlayerPosition>(seat));
        for (int h = 0; h < 5; ++h) {
            auto hand = std::make_shared<PlayerData>();
            hand->Score = h + 1;
            // The running sum of the scores 1 to h + 1: hand 3 (h = 2) has score 3 and total 3 * 4
            // / 2 = 6, and hand 5 has total 15.
            hand->TotalScore = (h + 1) * (h + 2) / 2;
            // One hand of one seat gets marks: West's third. The value 3 combines two marks, and
            // the checks below expect the queen and the jack to be lit but not the moon shot.
            hand->Marks = h == 2 && seat == 1 ? 3 : 0;
            data->AddPlayerRound(static_cast<PlayerPosition>(seat), hand);
        }
    }
    // The index names the hand in play, counted from one, so 6 goes with five finished hands and
    // the page must count 5.
    data->CurrendRoundIndex = 6;
    // The page takes its data from this event, so the record is sent before the panel is opened.
    Hearts::statsUpdated.Invoke(data);
    scene.Manager().ShowScoresPanel();
    scene.Seconds(0.5);

    struct Page {
        const char* counter;
        bool prev, next;
    };
    // What the page shows before each step back. "1/5" stands twice because the last step is tried
    // on the first page and must change nothing.
    const Page pages[] = {{"5/5", true, false}, {"4/5", true, true},  {"3/5", true, true},
                          {"2/5", true, true},  {"1/5", false, true}, {"1/5", false, true}};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scores.roundsCounter->text, pages[i].counter);
        EXPECT_EQ(Live(scores.prevButton.Get()), pages[i].prev);
        EXPECT_EQ(Live(scores.nextButton.Get()), pages[i].next);
        // The last entry is checked without a further step, so six entries make five steps.
        if (i + 1 < std::size(pages)) {
            if (scores.prevButton->GetObject().ActiveInHierarchy()) {
                ASSERT_TRUE(scene.Tap(scores.prevButton.Get()));
            } else {
                scores.MoveBack(); // the button is hidden on the first page; paging stays there
            }
        }
    }
    // Two steps forward from "1/5" lead to "3/5", the hand with h = 2, whose score, total and
    // marks were chosen above.
    scores.MoveForward();
    scores.MoveForward();
    const auto& west = *scores.statsDictionary.rows.at(PlayerPosition::West);
    EXPECT_EQ(scores.roundsCounter->text, "3/5");
    EXPECT_EQ(west.handScores->text, "3");
    EXPECT_EQ(west.totalScore->text, "6");
    EXPECT_TRUE(west.handMarks->IsActive(Marks::QUEEN_OF_SPADES));
    EXPECT_TRUE(west.handMarks->IsActive(Marks::JACK_OF_DIAMONDS));
    EXPECT_FALSE(west.handMarks->IsActive(Marks::MOON_SHOT));
    EXPECT_EQ(west.playerName->text, "P1");

    Hearts::statsUpdated.Invoke(nullptr); // a new match
    EXPECT_EQ(scores.roundsCounter->text, "0/00");
    // The row object is the same one as before the event; its texts and marks are reset in place,
    // so the reference still serves.
    EXPECT_EQ(west.totalScore->text, "0");
    EXPECT_EQ(west.handScores->text, "0");
    EXPECT_FALSE(west.handMarks->IsActive(Marks::QUEEN_OF_SPADES));
    EXPECT_FALSE(Live(scores.prevButton.Get()));
    EXPECT_FALSE(Live(scores.nextButton.Get()));
}

// A single Change has to reach the table label, the player, the match record, the names list and
// the scores page, and the name must still be there after a restart.
TEST_F(MatchScreen, RenameFromTheTableShowsEverywhereAndSurvivesARestart) {
    auto& rename = *scene.Manager().changePlayerNamePanelController;
    bool open = false;
    rename.showingFinished.Add([&] { open = true; });
    ASSERT_TRUE(scene.Tap(scene.players[2]->editNameButton.Get()));
    // Waits for the end of the fade before the panel's texts are read and its field is tapped.
    ASSERT_TRUE(scene.RunUntil([&] { return open; }, 2));
    // The label writes the seat in capitals, while the field starts with the player's current name
    // as it is.
    EXPECT_EQ(rename.labelText->text, "Change NORTH Player Name");
    EXPECT_EQ(rename.GetText(), "North");

    // Typed as a person types: tap the field, erase, type.
    ASSERT_TRUE(scene.Tap(rename.inputField.Get()));
    // Five presses empty the field, as "North" has five letters.
    for (int i = 0; i < 5; ++i) {
        scene.events->KeyDown(engine::Key::Backspace);
    }
    scene.events->TextInput("Zoë");
    ASSERT_TRUE(scene.Tap(rename.changeButton.Get()));
    EXPECT_EQ(scene.players[2]->nameText->text, "Zoë");
    EXPECT_EQ(scene.players[2]->Name(), "Zoë");
    EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::North)->Name, "Zoë");
    EXPECT_EQ(scene.Manager().playerNamesInfoPanelController->namesDictionary[2]->pName->text, "Zoë");
    EXPECT_EQ(scene.Manager()
                  .scoresPanelController->statsDictionary.rows.at(PlayerPosition::North)
                  ->playerName->text,
              "Zoë");
    ASSERT_TRUE(scene.RunUntil([&] { return !Live(&rename); }, 2));

    scene.Restart();
    // The scene now has new player objects, so this name can only have come from what was stored.
    EXPECT_EQ(scene.players[2]->nameText->text, "Zoë");
    ASSERT_TRUE(scene.Tap(Hud("SettingsButton")));
    Settings().ShowPlayersNamesInfoPanel(true);
    scene.Frames(1);
    EXPECT_EQ(scene.Manager().playerNamesInfoPanelController->namesDictionary[2]->pName->text, "Zoë");
}

// Runs each case through the same panel in one scene, so a case starts from the name that the
// earlier ones left behind.
TEST_F(MatchScreen, RenameFromTheListKeepsToTheNameRuleAndSaysWhyANameIsRefused) {
    ASSERT_TRUE(scene.Tap(Hud("SettingsButton")));
    Settings().ShowPlayersNamesInfoPanel(true);
    scene.Frames(1);
    auto& list = *scene.Manager().playerNamesInfoPanelController;
    auto& rename = *scene.Manager().changePlayerNamePanelController;
    const std::string card = "\xF0\x9F\x83\x8F"; // a character beyond U+FFFF: two UTF-16 units
    struct Case {
        const char* what;
        std::string typed;   // typed into the emptied field, in pieces of one code point
        std::string field;   // what the field then holds
        std::string reason;  // what the panel says once it is typed (empty: nothing)
        std::string refusal; // what it says when Change does not take it (empty: Change takes it)
    };
    // The limit of 9 counts UTF-16 units. Four emoji and a letter make 4 * 2 + 1 = 9 and fit,
    // while a fifth emoji would make 10 and is dropped whole. Dropping a character sets a reason
    // but does not block Change: the field still holds a valid name, so those cases have no
    // refusal. Three spaces count as a valid name too.
    const Case cases[] = {
        {"nothing", "", "", "", "A name needs at least one character."},
        {"one letter", "A", "A", "", ""},
        {"nine letters", "ABCDEFGHI", "ABCDEFGHI", "", ""},
        {"a tenth letter", "ABCDEFGHIJ", "ABCDEFGHI", "A name has at most 9 characters.", ""},
        {"four emoji and a letter", card + card + card + card + "x", card + card + card + card + "x", "", ""},
        {"a fifth emoji", card + card + card + card + card, card + card + card + card,
         "A name has at most 9 characters; an emoji counts as two.", ""},
        {"spaces", "   ", "   ", "", ""},
    };
    // The name West is expected to have now. It changes when a case is accepted, so after a
    // refusal the checks at the end of the loop still expect the earlier name.
    std::string name = "West";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(scene.Tap(list.namesDictionary[1]->button.Get()));
        bool open = false;
        rename.showingFinished.Add([&] { open = true; });
        ASSERT_TRUE(scene.RunUntil([&] { return open; }, 2));
        // The handler refers to this pass's local flag, so it must be gone before the flag is;
        // otherwise the next opening would write to a dead variable.
        rename.showingFinished.Clear();
        // A reason shown in an earlier case must not remain when the panel is opened again.
        EXPECT_EQ(rename.Reason(), "");

        ASSERT_TRUE(scene.Tap(rename.inputField.Get()));
        // Twelve presses are more than the longest name of nine needs; the surplus ones meet an
        // empty field.
        for (std::size_t i = 0; i < 12; ++i) {
            scene.events->KeyDown(engine::Key::Backspace);
        }
        for (std::size_t i = 0; i < c.typed.size();) {
            // The length is in bytes: 1 for a letter, 4 for the emoji. Sending one code point at a
            // time lets the field refuse the last character and keep the ones before it.
            const std::size_t n = engine::utf8::SequenceLength(std::string_view(c.typed).substr(i));
            scene.events->TextInput(c.typed.substr(i, n));
            i += n;
        }
        EXPECT_EQ(rename.GetText(), c.field);
        EXPECT_EQ(rename.Reason(), c.reason);
        ASSERT_TRUE(scene.Tap(rename.changeButton.Get()));
        if (c.refusal.empty()) {
            name = c.field;
            ASSERT_TRUE(scene.RunUntil([&] { return !Live(&rename); }, 2));
        } else {
            // Still open, saying why; Cancel closes it.
            scene.Seconds(0.5);
            EXPECT_TRUE(Live(&rename));
            EXPECT_EQ(rename.Reason(), c.refusal);
            ASSERT_TRUE(scene.Tap(rename.cancelButton.Get()));
            ASSERT_TRUE(scene.RunUntil([&] { return !Live(&rename); }, 2));
        }
        // The player, the list and the match record must agree in each case, whether the name was
        // taken or refused.
        EXPECT_EQ(scene.players[1]->Name(), name);
        EXPECT_EQ(list.namesDictionary[1]->pName->text, name);
        EXPECT_EQ(scene.hearts->GetData()->GetPlayerHistory(PlayerPosition::West)->Name, name);
    }
}

// Changes settings through the panel, then checks the live record, the running match, the logged
// events and, after a restart, the stored values.
TEST_F(MatchScreen, SettingsChangeTheStoredRecordAndSurviveARestart) {
    ASSERT_TRUE(scene.Tap(Hud("SettingsButton")));
    ASSERT_TRUE(Live(&Settings()));
    EXPECT_EQ(scene.analytics.Count("settings_opened"), 1);
    // Applying the stored values when the screen started logged none of the toggles' events.
    for (const char* e : {"jackdiamonds_enabled", "shootmoon_disabled", "sounds_disabled"}) {
        EXPECT_EQ(scene.analytics.Count(e), 0) << e;
    }
    // A reference to the record itself, so the changes made by later taps can be read through it
    // without asking again.
    GameplaySettingsManager::Settings& live = GameplaySettingsManager::Instance()->GetSettings();
    EXPECT_EQ(Settings().matchScoresText->text, "100");
    EXPECT_TRUE(Settings().shootTheMoonToggle->IsOn());
    EXPECT_FALSE(Settings().jackOfDiamondsToggle->IsOn());

    const int matchScoreAtStart = scene.hearts->settings.MatchScore();
    // Each tap moves to the next match score and wraps around: 100, then 150, then 50.
    ASSERT_TRUE(scene.Tap(Settings().matchScoresButton.Get()));
    EXPECT_EQ(Settings().matchScoresText->text, "150");
    ASSERT_TRUE(scene.Tap(Settings().matchScoresButton.Get()));
    EXPECT_EQ(Settings().matchScoresText->text, "50");
    EXPECT_EQ(live.GameSettings().MatchScore(), 50);
    EXPECT_EQ(scene.hearts->settings.MatchScore(), matchScoreAtStart); // the running match keeps its own

    // Each tap flips the toggle from its starting value, so the expected results differ: the jack
    // goes from off to on, the moon from on to off.
    ASSERT_TRUE(scene.Tap(Settings().jackOfDiamondsToggle.Get()));
    ASSERT_TRUE(scene.Tap(Settings().shootTheMoonToggle.Get()));
    ASSERT_TRUE(scene.Tap(Settings().soundsToggle.Get()));
    ASSERT_TRUE(scene.Tap(Settings().confirmCardSelectionToggle.Get()));
    ASSERT_TRUE(scene.Tap(Settings().slowCardAnimationToggle.Get()));
    EXPECT_TRUE(live.GameSettings().JackOfDiamonds());
    EXPECT_FALSE(live.GameSettings().ShootTheMoon());
    EXPECT_FALSE(live.SoundSettings().isSoundEffectsOn);
    EXPECT_TRUE(live.GameSettings().ConfirmCardSelection());
    EXPECT_TRUE(live.GameSettings().SlowCardAnimation());
    // The event names carry the direction of the change, and a count of 1 shows that one tap logs
    // one event.
    for (const char* e : {"jackdiamonds_enabled", "shootmoon_disabled", "sounds_disabled",
                          "card_confirm_selection_enabled", "card_slow_animation_enabled"}) {
        EXPECT_EQ(scene.analytics.Count(e), 1) << e;
    }
    ASSERT_TRUE(scene.Tap(Settings().GetObject().Find("Safe/Window/CloseButton")));
    EXPECT_FALSE(Live(&Settings()));

    scene.Restart();
    // Fetched again after the restart, so that the checks read the record now in use and not the
    // one that live refers to.
    GameplaySettingsManager::Settings& stored = GameplaySettingsManager::Instance()->GetSettings();
    EXPECT_EQ(stored.GameSettings().MatchScore(), 50);
    EXPECT_TRUE(stored.GameSettings().JackOfDiamonds());
    EXPECT_FALSE(stored.GameSettings().ShootTheMoon());
    EXPECT_FALSE(stored.SoundSettings().isSoundEffectsOn);
    EXPECT_TRUE(stored.GameSettings().ConfirmCardSelection());
    EXPECT_TRUE(stored.GameSettings().SlowCardAnimation());
    ASSERT_TRUE(scene.Tap(Hud("SettingsButton")));
    EXPECT_EQ(Settings().matchScoresText->text, "50");
    EXPECT_TRUE(Settings().jackOfDiamondsToggle->IsOn());
    EXPECT_FALSE(Settings().shootTheMoonToggle->IsOn());
    EXPECT_FALSE(Settings().soundsToggle->IsOn());
    EXPECT_TRUE(Settings().confirmCardSelectionToggle->IsOn());
    EXPECT_TRUE(Settings().slowCardAnimationToggle->IsOn());
    EXPECT_EQ(scene.hearts->settings.MatchScore(), 50); // the resumed match copied the stored record
}

TEST_F(MatchScreen, StatisticsPageShowsTheStoredValues) {
    // The values are set before the page is opened, because the page reads them when it opens.
    StatsManager::SetGamesPlayed(3);
    StatsManager::SetGamesWon(1);
    StatsManager::SetHandsPlayed(7);
    ASSERT_TRUE(scene.Tap(Hud("SettingsButton")));
    auto* page = Settings().statisticsPanel.Get();
    ASSERT_TRUE(scene.Tap(Settings().GetObject().Find("Safe/Window/StatisticsButton")));
    ASSERT_TRUE(Live(page));
    auto& stats = *page->GetComponent<StatisticsPanel>();
    EXPECT_EQ(stats.gamesPlayed->text, "3");
    EXPECT_EQ(stats.gamesWon->text, "1");
    EXPECT_EQ(stats.handsPlayed->text, "7");
    // No game score has been set yet, so the field holds a placeholder text and not a number.
    EXPECT_EQ(stats.bestGameScore->text, "\xE2\x80\x94");

    // Set while the page is open; closing and opening it again must bring the new value in.
    StatsManager::SetGameScore(45);
    ASSERT_TRUE(scene.Tap(page->Find("BackButton")));
    EXPECT_FALSE(Live(page));
    ASSERT_TRUE(scene.Tap(Settings().GetObject().Find("Safe/Window/StatisticsButton")));
    EXPECT_EQ(stats.bestGameScore->text, "45"); // read afresh each time the page opens
}

TEST_F(MatchScreen, BackKeyOpensTheQuitPanelAndCancelClosesIt) {
    engine::Object* quit = scene.Manager().quitPanel.Get();
    EXPECT_FALSE(Live(quit));
    scene.events->KeyDown(engine::Key::Escape);
    EXPECT_TRUE(Live(quit));
    // A second press leaves the panel open, so the key does not work as a toggle; Cancel is what
    // closes it here.
    scene.events->KeyDown(engine::Key::Escape);
    EXPECT_TRUE(Live(quit));
    scene.Frames(1);
    ASSERT_TRUE(scene.Tap(quit->Find("Safe/Window/CancelButton")));
    EXPECT_FALSE(Live(quit));
    EXPECT_FALSE(engine::Application::QuitRequested());

    scene.events->KeyDown(engine::Key::Escape);
    scene.Frames(1);
    ASSERT_TRUE(scene.Tap(quit->Find("Safe/Window/QuitButton")));
    // Quitting is a request that the application records, so the test goes on and can read it.
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(MatchScreen, RestartControlStartsANewMatch) {
    FinishHand();
    // Index 2 means that the second hand has begun, so there is a match to lose and the control
    // has to ask.
    ASSERT_TRUE(scene.RunUntil(
        [&] { return scene.hearts->GetData()->CurrendRoundIndex == 2 && !Live(&EndHand()); }, 10));
    // A match in progress: the control asks first, and Cancel keeps the match.
    engine::Object* question = scene.Find("Canvas/Panels/RestartPanel");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    ASSERT_TRUE(Live(question));
    ASSERT_TRUE(scene.Tap(question->Find("Safe/Window/CancelButton")));
    // A rebuild would take effect at the end of a frame, so a few frames must pass before an
    // unchanged match proves anything.
    scene.Frames(3);
    EXPECT_FALSE(Live(question));
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 0);
    EXPECT_EQ(scene.hearts->GetData()->CurrendRoundIndex, 2);

    ASSERT_TRUE(scene.Tap(Hud("RestartButton")));
    // The question object found earlier still serves, because Cancel left the scene standing.
    // After Confirm it must not be used again.
    ASSERT_TRUE(scene.Tap(question->Find("Safe/Window/ConfirmButton")));
    EXPECT_EQ(scene.analytics.Count("game_restarted"), 1);
    scene.Frames(3); // the scene is built anew at the end of the frame
    ASSERT_NE(scene.hearts, nullptr);
    EXPECT_EQ(scene.hearts->GetData()->CurrendRoundIndex, 1);
    // The flag is static and so outlives the scene; it has to be back to false once the new match
    // has started.
    EXPECT_FALSE(Hearts::isReloaded);
    EXPECT_EQ(Scores().roundsCounter->text, "0/00");
}

// Plays a match to its end whoever wins, so the checks on the result compare the panel with the
// final record.
TEST_F(MatchScreen, AWholeMatchEndsOnTheResultPanelAndPlayAgainStartsTheNext) {
    // A short match: 50 points, taken by the next match record (the restart control makes one).
    GameplaySettingsManager::Instance()->GetSettings().GameSettings().SetMatchScore(50);
    ASSERT_TRUE(scene.Tap(Hud("RestartButton"))); // nothing played yet: no question
    scene.Frames(3);
    // The match takes its own copy of the match score, so this confirms that the restart picked up
    // the 50 before a long run relies on it.
    ASSERT_EQ(scene.hearts->settings.MatchScore(), 50);

    int handEnds = 0;
    int results = 0;
    bool continuePending = false;
    // Registered after the restart, since the rebuilt scene has a new panel. The handler just sets
    // a flag; the button is tapped from the step callback, outside the panel's own event.
    EndHand().showingFinished.Add([&] {
        ++handEnds;
        continuePending = true;
    });
    auto& result = *scene.Manager().winLosePanelControll;
    result.showingFinished.Add([&] { ++results; });
    ASSERT_TRUE(scene.RunUntil([&] { return results > 0; }, 3600,
                               [&] {
                                   scene.PlaySouth();
                                   if (continuePending) {
                                       continuePending = false;
                                       EXPECT_TRUE(scene.Tap(EndHand().continueButton.Get()));
                                   }
                               }));
    const auto& data = *scene.hearts->GetData();
    // Every hand but the last ended on the hand-end panel; the last one on the result panel only.
    EXPECT_EQ(handEnds, data.CurrendRoundIndex - 2);
    EXPECT_FALSE(Live(&EndHand()));
    int lowest = INT_MAX;
    for (const auto& h : data.PlayersRoundsStatsHistory) {
        lowest = std::min(lowest, h.GetLastRoundStats()->TotalScore);
    }
    // The first player's row stands on top exactly when that player's total is the lowest, ties
    // included: with totals of 20, 55, 31 and 20 it must still be first.
    EXPECT_EQ(result.statsDictionary.rows.at(data.PlayersRoundsStatsHistory[0].Position)
                      ->GetObject()
                      .SiblingIndex() == 0,
              data.PlayersRoundsStatsHistory[0].GetLastRoundStats()->TotalScore == lowest);
    const bool southWon = result.winItems.front()->ActiveSelf();
    // The first win item is active exactly when the lowest total belongs to index 0, which is
    // South.
    EXPECT_EQ(southWon, scene.hearts->GetTeamWithLowestScores() == 0);

    ASSERT_TRUE(scene.Tap(result.playAgainButton.Get()));
    // The result reference is still used after the tap, so this relies on Play Again starting the
    // next match in the same scene, unlike the restart control.
    ASSERT_TRUE(scene.RunUntil(
        [&] { return !Live(&result) && scene.hearts->GetData()->CurrendRoundIndex == 1 && Live(&Pass()); },
        30));
    EXPECT_EQ(Pass().text->text, "Select 3 cards to pass Left");
    EXPECT_EQ(results, 1);
}

} // namespace
