// The marks of the play on the table, on the phone and on the tablet, played as a person plays:
// taps on South's cards, the pass button, Continue, the trick area and the settings switch, through
// the event system at the spots a finger would touch.

#include "ScreenRect.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/RatePromptAnswer.h"

#include "core/Card.h"
#include "core/Hand.h"
#include "core/Hearts.h"
#include "core/HeartsSettings.h"
#include "core/Human.h"
#include "core/Round.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/sdl/SdlPlatform.h"
#include "ui/EndHandPanelControllerUI.h"
#include "ui/LastTrickControllerUI.h"
#include "ui/ReceivedCardsMarkUI.h"
#include "ui/TurnIndicatorUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace hearts;
using hearts::scenetest::GameSceneFixture;

const char* const kSeatNames[] = {"South", "West", "North", "East"};

using hearts::scenetest::Overlap;
using hearts::scenetest::ScreenRect;

struct TableScene : GameSceneFixture {
    explicit TableScene(const engine::Screen& s) : GameSceneFixture(s, false, "Mint", 2) {
        EXPECT_TRUE(scenetest::DeclineRatePrompt(world, *events));
    }

    Human* South() { return world.FindObjectOfType<Human>(); }
    Hearts* Match() { return world.FindObjectOfType<Hearts>(); }
    int HandNumber() {
        const Hearts* h = Match();
        return h && h->GetData() ? h->GetData()->CurrendRoundIndex : 0;
    }
    engine::Object* Find(const std::string& path) { return world.FindObject(path); }
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }

    // A tap on the visible strip of a card in South's hand (the next card covers the rest).
    bool TapCard(Card& card) {
        Human* h = South();
        engine::Vec2 c[4];
        if (!engine::DrawList::PixelCorners(card.GetObject(), c)) {
            return false;
        }
        const engine::Vec2 left = (c[0] + c[1]) * 0.5f;
        const engine::Vec2 right = (c[2] + c[3]) * 0.5f;
        float part = 0.5f;
        const int index = h->hand->IndexOf(card);
        if (index >= 0 && index + 1 < h->hand->Size()) {
            engine::Vec2 n[4];
            engine::DrawList::PixelCorners(h->hand->Get(index + 1)->GetObject(), n);
            const float width = std::max((right - left).Length(), 1.0f);
            part = std::clamp(((n[0] + n[1]) * 0.5f - left).Length(), 0.0f, width) * 0.5f / width;
        }
        return events->ClickAtPixel(left + (right - left) * part) == &card.GetObject();
    }

    // One step of a person playing South: whatever the game asks for now.
    void PlayStep() {
        Human* h = South();
        if (h->IsChoosingPass()) {
            if (h->selectedCards.size() < 3) {
                for (const CardRef& c : h->hand->Cards()) {
                    if (c && !h->IsSelected(*c)) {
                        TapCard(*c);
                        return;
                    }
                }
            }
            Tap("Canvas/Panels/SafeArea/PassPanel/PassButton");
        } else if (h->IsChoosingPlay() && !h->legalCards.empty()) {
            TapCard(*h->legalCards.front());
        } else if (Shown("Canvas/Panels/EndHandPanel")) {
            engine::Object* window = Find("Canvas/Panels/EndHandPanel/Safe/Window");
            if (window->GetComponent<engine::CanvasGroup>()->alpha >= 1) {
                Tap("Canvas/Panels/EndHandPanel/Safe/Window/ContinueButton");
            }
        }
    }
    // Plays on, a step every few frames, until `done` (at most `seconds` of game time).
    bool PlayUntil(const std::function<bool()>& done, double seconds = 600) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
            if (frame % 6 == 0) {
                PlayStep();
            }
        }
        return done();
    }
};

class TableMarksTest : public ::testing::TestWithParam<bool> {
protected:
    engine::Screen Screen() const {
        return GetParam() ? engine::Screen::tabletPreset() : engine::Screen::phonePreset();
    }
};

std::string LayoutName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Tablet" : "Phone";
}

} // namespace

// Through the first hand: the seat asked for a card glows (and only that seat), "Your turn" shows exactly
// while South is asked, also when any card may be played, and the leader's mark stands by the trick.
// None of the marks covers a card on the table, a label or another mark.
TEST_P(TableMarksTest, TheSeatToPlayAndTheLeaderAreMarked) {
    TableScene t(Screen());
    TurnIndicatorUI* turn = t.world.FindObjectOfType<TurnIndicatorUI>();
    ASSERT_NE(turn, nullptr);
    int southTurns = 0;
    int botTurns = 0;
    int openLeads = 0; // South asked with every card of its hand legal
    const auto check = [&] {
        Human* south = t.South();
        const bool asked = south->IsChoosingPlay();
        const bool yourTurn = t.Shown("Canvas/Seats/YourTurn");
        EXPECT_EQ(yourTurn, turn->PlayerToPlay());
        if (yourTurn) {
            EXPECT_EQ(turn->Turn(), 0);
        }
        if (asked) {
            ++southTurns;
            EXPECT_TRUE(yourTurn);
            openLeads += static_cast<int>(south->legalCards.size()) == south->hand->Size() ? 1 : 0;
        }
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const std::string name = kSeatNames[seat];
            EXPECT_EQ(t.Shown("Canvas/Seats/" + name + "/TurnGlow"), seat == turn->Turn()) << name;
            EXPECT_EQ(t.Shown("Canvas/PlayPoints/" + name + "Lead"), seat == turn->Leader()) << name;
        }
        if (turn->Turn() > 0) {
            ++botTurns;
        }
        if (turn->Leader() >= 0) {
            const std::string lead = std::string("Canvas/PlayPoints/") + kSeatNames[turn->Leader()] + "Lead";
            const engine::Rect mark = ScreenRect(*t.Find(lead));
            for (const char* seat : kSeatNames) {
                EXPECT_FALSE(
                    Overlap(mark, ScreenRect(*t.Find(std::string("Canvas/PlayPoints/") + seat + "Point"))))
                    << lead << " covers " << seat << "'s card";
            }
        }
        if (t.Shown("Canvas/Seats/YourTurn")) {
            const engine::Rect mine = ScreenRect(*t.Find("Canvas/Seats/YourTurn"));
            for (const char* seat : kSeatNames) {
                EXPECT_FALSE(
                    Overlap(mine, ScreenRect(*t.Find(std::string("Canvas/Seats/") + seat + "/Label"))));
                EXPECT_FALSE(
                    Overlap(mine, ScreenRect(*t.Find(std::string("Canvas/PlayPoints/") + seat + "Point"))));
            }
            for (const CardRef& c : t.South()->hand->Cards()) {
                EXPECT_FALSE(Overlap(mine, ScreenRect(c->GetObject()))) << c->ToString();
            }
        }
    };
    ASSERT_TRUE(t.PlayUntil([&] {
        check();
        return t.HandNumber() > 1;
    }));
    EXPECT_GE(southTurns, 13);
    EXPECT_GT(botTurns, 0);
    EXPECT_GT(openLeads, 0) << "no turn of South's with every card legal was seen";
}

// The labels show each seat's hand points and its match total, the table the match's target; the
// hand-end panel names the next hand's passing. A match score changed in the settings is the next
// match's: the target of the running match stays.
TEST_P(TableMarksTest, TotalsTargetAndTheNextPassAreShown) {
    TableScene t(Screen());
    t.Frames(2);
    auto text = [&](const std::string& path) { return t.Find(path)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Canvas/Seats/Target/Text"), "to 100");
    EXPECT_EQ(text("Canvas/Seats/West/Label/Total"), "Total 0");

    // Match score 150 from the settings panel: the running match still plays to 100.
    ASSERT_TRUE(t.Tap("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
    t.Frames(2);
    ASSERT_TRUE(t.Tap("Canvas/Panels/SettingsPanel/Safe/Window/MatchScore/MatchScoreButton"));
    ASSERT_TRUE(t.Tap("Canvas/Panels/SettingsPanel/Safe/Window/CloseButton"));
    t.Frames(2);
    EXPECT_EQ(text("Canvas/Seats/Target/Text"), "to 100");

    ASSERT_TRUE(t.PlayUntil([&] { return t.Shown("Canvas/Panels/EndHandPanel"); }));
    t.Frames(30);
    const std::shared_ptr<HeartsData> data = t.Match()->GetData();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto position = static_cast<PlayerPosition>(seat);
        const std::shared_ptr<PlayerData> hand = data->GetPlayerHistory(position)->GetLastRoundStats();
        const std::string label = std::string("Canvas/Seats/") + kSeatNames[seat] + "/Label/";
        EXPECT_EQ(text(label + "Total"), "Total " + std::to_string(hand->TotalScore)) << kSeatNames[seat];
        EXPECT_EQ(text(label + "Score/Value"), std::to_string(hand->Score)) << kSeatNames[seat];
    }
    EXPECT_EQ(text("Canvas/Panels/EndHandPanel/Safe/Window/NextPass"), "Next hand: pass Right");
    EXPECT_EQ(EndHandPanelControllerUI::NextPassText(3), "Next hand: pass Across");
    EXPECT_EQ(EndHandPanelControllerUI::NextPassText(4), "Next hand: no passing");
    EXPECT_EQ(EndHandPanelControllerUI::NextPassText(5), "Next hand: pass Left");
}

// The three cards passed to South carry their mark from their arrival until South's first card; they
// are the cards that came from the passer.
TEST_P(TableMarksTest, ReceivedCardsAreMarkedUntilTheFirstCardIsPlayed) {
    TableScene t(Screen());
    ReceivedCardsMarkUI* received = t.world.FindObjectOfType<ReceivedCardsMarkUI>();
    std::vector<CardData> arrived;
    const auto id = Round::cardsReceivedEvent.Add([&](int seat, const std::vector<CardRef>& cards) {
        if (seat == 0) {
            for (const CardRef& c : cards) {
                arrived.push_back(c->GetData());
            }
        }
    });
    ASSERT_TRUE(t.PlayUntil([&] { return !received->MarkedCards().empty(); }));
    Round::cardsReceivedEvent.Remove(id);
    ASSERT_EQ(arrived.size(), 3u);
    std::vector<CardData> marked;
    for (const CardRef& c : t.South()->hand->Cards()) {
        if (c->GetObject().Find("Received")->ActiveSelf()) {
            marked.push_back(c->GetData());
        }
    }
    std::sort(marked.begin(), marked.end(), [](auto& a, auto& b) { return a.CompareTo(b) < 0; });
    std::sort(arrived.begin(), arrived.end(), [](auto& a, auto& b) { return a.CompareTo(b) < 0; });
    EXPECT_EQ(marked, arrived);
    const int before = t.South()->hand->Size();
    ASSERT_TRUE(t.PlayUntil([&] { return t.South()->hand->Size() < before; }));
    for (const CardRef& c : t.South()->hand->Cards()) {
        EXPECT_FALSE(c->GetObject().Find("Received")->ActiveSelf()) << c->ToString();
    }
}

// After a trick has flown to its winner, a tap on the trick area shows its four cards, who played each,
// the leader and the winner; it stays until the next tap, which is not passed on to the table.
TEST_P(TableMarksTest, ATapOnTheTrickShowsTheLastTrickUntilTheNextTap) {
    TableScene t(Screen());
    LastTrickControllerUI* last = t.world.FindObjectOfType<LastTrickControllerUI>();
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(t.PlayUntil([&] { return t.South()->IsChoosingPlay(); }));
    ASSERT_TRUE(t.Tap("Canvas/PlayPoints/TrickArea"));
    EXPECT_FALSE(last->IsShown()) << "nothing to show before the first trick is taken";

    ASSERT_TRUE(t.PlayUntil([&] { return last->LastTrick().has_value() && t.South()->IsChoosingPlay(); }));
    const TakenTrick taken = *last->LastTrick();
    ASSERT_TRUE(t.Tap("Canvas/PlayPoints/TrickArea"));
    t.Frames(30);
    ASSERT_TRUE(last->IsShown());
    const std::string view = "Canvas/LastTrick/Window/";
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const std::string name = kSeatNames[seat];
        const engine::Image* face = t.Find(view + name + "Card")->GetComponent<engine::Image>();
        ASSERT_TRUE(face->sprite) << name;
        bool same = false;
        for (const CardRef& c : t.Match()->deck->GetDefaultCards()) {
            same = same || (c->GetData() == taken.cards[static_cast<std::size_t>(seat)] &&
                            c->frontImg->sprite == face->sprite);
        }
        EXPECT_TRUE(same) << name << " shows another card than it played";
        const std::string who = t.Find(view + name + "Name")->GetComponent<engine::Text>()->text;
        EXPECT_EQ(who.find(t.Match()->players[static_cast<std::size_t>(seat)]->Name()), 0u) << who;
        EXPECT_EQ(who.ends_with("led"), seat == taken.leader) << who;
        EXPECT_EQ(t.Shown(view + name + "Taken"), seat == taken.winner) << name;
    }
    EXPECT_EQ(t.Find(view + "TakenBy")->GetComponent<engine::Text>()->text,
              "Taken by " + t.Match()->players[static_cast<std::size_t>(taken.winner)]->Name());

    // South's cards are under the view: the next tap on one only puts the view away.
    const int held = t.South()->hand->Size();
    EXPECT_FALSE(t.TapCard(*t.South()->legalCards.front()));
    t.Frames(30);
    EXPECT_FALSE(last->IsShown());
    EXPECT_EQ(t.South()->hand->Size(), held);
    EXPECT_TRUE(t.South()->IsChoosingPlay());
    // The keyboard's action toggles it the same way.
    last->ToggleLastTrick();
    EXPECT_TRUE(last->IsShown());
    last->ToggleLastTrick();
    EXPECT_FALSE(last->IsShown());
}

// The longer look at the trick is off for everyone who never switched it; switched on in the settings
// it keeps the full trick on the table longer, and it is kept.
TEST_P(TableMarksTest, TheLongerTrickPauseIsASettingOffByDefault) {
    TableScene t(Screen());
    t.Frames(2);
    EXPECT_FALSE(HeartsSettings::LongTrickPause());
    EXPECT_FLOAT_EQ(Round::TrickOnTableTime(), 0.75f);
    ASSERT_TRUE(t.Tap("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
    t.Frames(2);
    const std::string toggle = "Canvas/Panels/SettingsPanel/Safe/Window/LongTrickPause/Toggle";
    EXPECT_FALSE(t.Find(toggle)->GetComponent<engine::Toggle>()->IsOn());
    ASSERT_TRUE(t.Tap(toggle));
    EXPECT_TRUE(t.Find(toggle)->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_EQ(t.prefs->GetInt("long_trick_pause", 0), 1);
    EXPECT_GT(Round::TrickOnTableTime(), 0.75f);
    ASSERT_TRUE(t.Tap("Canvas/Panels/SettingsPanel/Safe/Window/CloseButton"));

    // The four cards stay on the table for the longer pause.
    double fullSince = -1;
    double longest = 0;
    ASSERT_TRUE(t.PlayUntil([&] {
        int onTable = 0;
        for (const char* seat : kSeatNames) {
            engine::Object* point = t.Find(std::string("Canvas/PlayPoints/") + seat + "Point");
            onTable += point->GetComponentInChildren<Card>() ? 1 : 0;
        }
        const double now = t.world.GetClock().Time();
        if (onTable == kSeatCount && fullSince < 0) {
            fullSince = now;
        } else if (onTable < kSeatCount && fullSince >= 0) {
            longest = std::max(longest, now - fullSince);
            fullSince = -1;
        }
        return longest > 0;
    }));
    EXPECT_GE(longest, Round::kLongTrickOnTableTime - 0.05);
}

// Hand 4 has no passing: the table says so for a moment, over nothing of the seats' labels, while the
// play goes on; the hands with passing say nothing.
TEST_P(TableMarksTest, AHandWithoutPassingSaysSoForAMoment) {
    GameSceneFixture t(Screen(), true, "Mint", 2);
    engine::Object* notice = t.world.FindObject("Canvas/Panels/SafeArea/NoPassingNotice");
    ASSERT_NE(notice, nullptr);
    Hearts* match = t.world.FindObjectOfType<Hearts>();
    int hand = 0;
    const auto id = Round::handDealtEvent.Add([&](int number, int) { hand = number; });
    double shown = 0;
    auto handNumber = [&] { return match->GetData() ? match->GetData()->CurrendRoundIndex : 0; };
    for (int frame = 0; frame < 60 * 60 * 12 && handNumber() < 5; ++frame) {
        t.Frames(1);
        if (notice->ActiveInHierarchy()) {
            EXPECT_EQ(hand, 4);
            shown += 1.0 / 60;
            const engine::Rect card = ScreenRect(*t.world.FindObject(notice->Path() + "/Card"));
            for (const char* seat : kSeatNames) {
                EXPECT_FALSE(Overlap(
                    card, ScreenRect(*t.world.FindObject(std::string("Canvas/Seats/") + seat + "/Label"))))
                    << seat;
            }
        }
    }
    Round::handDealtEvent.Remove(id);
    EXPECT_GE(handNumber(), 5);
    EXPECT_GT(shown, 0.5);
    EXPECT_LT(shown, 3.0);
}

// Pictures of the marks for a look by eye: written only when HEARTS_SCREENSHOT_DIR names a folder.
TEST_P(TableMarksTest, Pictures) {
    const char* dir = std::getenv("HEARTS_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "HEARTS_SCREENSHOT_DIR is not set";
    }
    TableScene t(Screen());
    engine::SdlPlatformOptions options;
    options.offscreen = true;
    options.audio = false;
    auto platform = engine::SdlPlatform::Create(options);
    ASSERT_TRUE(platform);
    const std::string prefix = std::string(dir) + "/" + (GetParam() ? "tablet_" : "phone_");
    auto picture = [&](const char* name) {
        platform->Render(t.world);
        EXPECT_TRUE(platform->SaveScreenshot(prefix + name + ".png"));
    };
    ReceivedCardsMarkUI* received = t.world.FindObjectOfType<ReceivedCardsMarkUI>();
    ASSERT_TRUE(t.PlayUntil([&] { return !received->MarkedCards().empty(); }));
    t.Frames(90);
    picture("received");
    TurnIndicatorUI* turn = t.world.FindObjectOfType<TurnIndicatorUI>();
    LastTrickControllerUI* last = t.world.FindObjectOfType<LastTrickControllerUI>();
    ASSERT_TRUE(t.PlayUntil([&] { return last->LastTrick().has_value() && t.South()->IsChoosingPlay(); }));
    t.Frames(10);
    picture("your_turn");
    ASSERT_TRUE(t.PlayUntil([&] { return turn->Turn() > 0; }));
    picture("bot_turn");
    ASSERT_TRUE(t.PlayUntil([&] { return t.South()->IsChoosingPlay(); }));
    ASSERT_TRUE(t.Tap("Canvas/PlayPoints/TrickArea"));
    t.Frames(5);
    picture("last_trick");
    ASSERT_TRUE(t.Tap("Canvas/LastTrick"));
    ASSERT_TRUE(t.PlayUntil([&] { return t.Shown("Canvas/Panels/EndHandPanel"); }));
    t.Frames(40);
    picture("hand_end");
    ASSERT_TRUE(t.Tap("Canvas/Panels/EndHandPanel/Safe/Window/ContinueButton"));
    t.Frames(40);
    ASSERT_TRUE(t.Tap("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
    t.Frames(5);
    picture("settings");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableMarksTest, ::testing::Bool(), LayoutName);
