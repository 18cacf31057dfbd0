#include "scenes/MintScene.h"
#include "MatchEndCounter.h"
#include "RatePromptAnswer.h"
#include "ScreenRect.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/DataFolder.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "ui/FadeInOutPanel.h"
#include "ui/HintControllerUI.h"
#include "ui/PlayerStatsControllerUI.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace hearts;

namespace {

using scenetest::Overlap;
using scenetest::ScreenRect;

// The game scene as the program builds it, on a chosen screen, with its own data folder.
struct MintFixture {
    fs::path folder = fs::temp_directory_path() / ("hearts-scene-" + std::to_string(std::random_device{}()));
    engine::ScopedDataFolder data{folder};
    engine::ScopedScreen screen;
    engine::ScopedPreferenceStore prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed;
    engine::World world;

    // `names`: every seat's stored name, when not empty.
    MintFixture(const engine::Screen& s, bool autoplay, float readingPause = 0, const std::string& names = "",
                bool byHint = false)
        : screen(s) {
        for (const char* seat : {"South", "West", "North", "East"}) {
            if (!names.empty()) {
                prefs->SetString(std::string(seat) + "_name", names);
            }
        }
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        options.autoplay = autoplay;
        options.autoplayReadingPause = readingPause;
        options.autoplayWithHint = byHint;
        RegisterMintScene(world.Scenes(), options);
        LaunchCounter::SetLaunchCount(2); // a second launch: no start panel over the table
        world.Scenes().LoadSceneNow("Mint");
    }
    ~MintFixture() {
        world.Teardown();
        installed.reset();
        fs::remove_all(folder);
    }
};

} // namespace

TEST(MintSceneTest, AutoplayFinishesAMatchThroughTheScreen) {
    MintFixture f(engine::Screen::phonePreset(), true);
    int results = 0;
    auto count = [&](std::shared_ptr<HeartsData>, Hearts::Continuation) { ++results; };
    auto winId = Hearts::gameWinEvent.Add(count);
    auto loseId = Hearts::gameLoseEvent.Add(count);
    // Hands last well under a minute of game time; a match ends within a few dozen hands.
    for (int frame = 0; frame < 60 * 60 * 60 && results < 2; ++frame) {
        f.world.Frame(1.0 / 60.0);
    }
    Hearts::gameWinEvent.Remove(winId);
    Hearts::gameLoseEvent.Remove(loseId);
    EXPECT_EQ(results, 2) << "Play again must start a second match that is played to its end too";
}

using hearts::scenetest::MatchEndCounter;

namespace {

// The settings panel's switches, in the panel's order.
constexpr std::array<const char*, 5> kSwitches{"JackOfDiamonds", "ShootTheMoon", "Sounds", "ConfirmCard",
                                               "SlowAnimation"};

// Opens the settings panel with a tap, taps every switch whose state differs from bit i of `on`, and
// closes the panel again.
void SwitchSettings(MintFixture& f, engine::EventSystem& events, unsigned on) {
    ASSERT_TRUE(events.Click(f.world.FindObject("Canvas/Panels/SafeArea/TableButtons/SettingsButton")));
    for (int i = 0; i < 30; ++i) {
        f.world.Frame(1.0 / 60.0);
    }
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        engine::Object* toggleObject = f.world.FindObject(
            std::string("Canvas/Panels/SettingsPanel/Safe/Window/") + kSwitches[i] + "/Toggle");
        ASSERT_NE(toggleObject, nullptr) << kSwitches[i];
        auto* toggle = toggleObject->GetComponent<engine::Toggle>();
        ASSERT_NE(toggle, nullptr) << kSwitches[i];
        const bool wanted = ((on >> i) & 1u) != 0;
        if (toggle->IsOn() != wanted) {
            EXPECT_TRUE(events.Click(*toggleObject)) << kSwitches[i];
        }
        EXPECT_EQ(toggle->IsOn(), wanted) << kSwitches[i];
    }
    HeartsSettings& game = GameplaySettingsManager::Instance()->GetSettings().GameSettings();
    EXPECT_EQ(game.JackOfDiamonds(), (on & 1u) != 0);
    EXPECT_EQ(game.ShootTheMoon(), (on & 2u) != 0);
    EXPECT_EQ(game.ConfirmCardSelection(), (on & 8u) != 0);
    EXPECT_EQ(game.SlowCardAnimation(), (on & 16u) != 0);
    ASSERT_TRUE(events.Click(f.world.FindObject("Canvas/Panels/SettingsPanel/Safe/Window/CloseButton")));
}

} // namespace

// Every switch of the settings panel on, each switched by a tap as a player does it, on both layouts:
// whole matches must still be played to their end.
TEST(MintSceneTest, AutoplayFinishesMatchesWithEverySettingSwitchedOn) {
    for (const engine::Screen& s : {engine::Screen::phonePreset(), engine::Screen::tabletPreset()}) {
        MintFixture f(s, true);
        engine::EventSystem events(f.world);
        f.world.Frame(1.0 / 60.0);
        SwitchSettings(f, events, 0x1F);

        MatchEndCounter ended;
        for (int frame = 0; frame < 60 * 60 * 120 && ended.results < 2; ++frame) {
            f.world.Frame(1.0 / 60.0);
        }
        EXPECT_EQ(ended.results, 2) << "on " << s.width() << "x" << s.height();
    }
}

// Every combination of the switches: a whole match is played to its result.
class EverySettingsCombination : public ::testing::TestWithParam<unsigned> {};

TEST_P(EverySettingsCombination, AutoplayFinishesAMatch) {
    MintFixture f(engine::Screen::phonePreset(), true);
    engine::EventSystem events(f.world);
    f.world.Frame(1.0 / 60.0);
    SwitchSettings(f, events, GetParam());
    MatchEndCounter ended;
    for (int frame = 0; frame < 60 * 60 * 120 && ended.results < 1; ++frame) {
        f.world.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(ended.results, 1);
}

namespace {
std::string SwitchesOn(const ::testing::TestParamInfo<unsigned>& info) {
    std::string name;
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        if ((info.param >> i) & 1u) {
            name += kSwitches[i];
        }
    }
    return name.empty() ? "NoneOn" : name;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Switches, EverySettingsCombination, ::testing::Range(0u, 32u), SwitchesOn);

// A person watching sees every panel the autoplay answers: Continue is pressed only once the hand's
// results have faded in completely and stayed for the reading pause.
TEST(MintSceneTest, AutoplayPressesOnPanelsOnlyWhenFullyShownAndRead) {
    constexpr float kPause = 1.0f;
    MintFixture f(engine::Screen::phonePreset(), true, kPause);
    engine::Object* window = f.world.FindObject("Canvas/Panels/EndHandPanel/Safe/Window");
    ASSERT_NE(window, nullptr);
    auto* group = window->GetComponent<engine::CanvasGroup>();
    auto* button = f.world.FindObject("Canvas/Panels/EndHandPanel/Safe/Window/ContinueButton")
                       ->GetComponent<engine::Button>();
    ASSERT_TRUE(group && button);
    double shownAt = -1;
    double shortestRead = 1e9;
    float lowestAlpha = 1;
    int presses = 0;
    button->onClick.Add([&] {
        ++presses;
        lowestAlpha = std::min(lowestAlpha, group->alpha);
        shortestRead = std::min(shortestRead, shownAt < 0 ? 0.0 : f.world.GetClock().Time() - shownAt);
        shownAt = -1;
    });
    for (int frame = 0; frame < 60 * 60 * 20 && presses < 2; ++frame) {
        f.world.Frame(1.0 / 60.0);
        if (shownAt < 0 && window->ActiveInHierarchy() && group->alpha >= 1) {
            shownAt = f.world.GetClock().Time();
        }
    }
    ASSERT_EQ(presses, 2);
    EXPECT_GE(lowestAlpha, 1.0f) << "Continue was pressed while the results were still fading in";
    EXPECT_GE(shortestRead, kPause - 1.0 / 30.0);
}

// The second launch asks for a rating over the running game. Autoplay answers as a player who does
// not want to rate: a tap on Not now once the prompt has been read, and then it plays on.
TEST(MintSceneTest, AutoplayDeclinesTheSecondLaunchsRatePromptAndPlaysOn) {
    constexpr float kPause = 1.0f;
    MintFixture f(engine::Screen::tabletPreset(), true, kPause);
    engine::Object* prompt = f.world.FindObject("Canvas/Panels/RatePanel");
    engine::Object* notNow = f.world.FindObject("Canvas/Panels/RatePanel/Safe/Window/NotNowButton");
    ASSERT_TRUE(prompt && notNow);
    double shownAt = -1, pressedAt = -1;
    notNow->GetComponent<engine::Button>()->onClick.Add([&] { pressedAt = f.world.GetClock().Time(); });
    MatchEndCounter ended;
    for (int frame = 0; frame < 60 * 60 * 60 && ended.results < 1; ++frame) {
        f.world.Frame(1.0 / 60.0);
        if (shownAt < 0 && prompt->ActiveInHierarchy()) {
            shownAt = f.world.GetClock().Time();
        }
    }
    ASSERT_GE(shownAt, 0) << "the second launch shows the rate prompt";
    ASSERT_GE(pressedAt, 0) << "Not now was never tapped";
    EXPECT_GE(pressedAt - shownAt, kPause - 1.0 / 30.0);
    EXPECT_FALSE(prompt->ActiveInHierarchy());
    EXPECT_TRUE(engine::PreferenceStore::active().HasKey("DateNotNowPresed"));
    EXPECT_EQ(ended.results, 1);
}

TEST(MintSceneTest, SeatLabelsStayOnScreenAndApart) {
    const std::vector<engine::Screen> screens = {
        engine::Screen::phonePreset(), engine::Screen::tabletPreset(), engine::Screen(540, 1170, 200)};
    for (const engine::Screen& s : screens) {
        MintFixture f(s, false);
        f.world.Frame(1.0 / 60.0);
        std::vector<engine::Rect> labels;
        for (const char* seat : {"South", "West", "North", "East"}) {
            engine::Object* label = f.world.FindObject(std::string("Canvas/Seats/") + seat + "/Label");
            ASSERT_NE(label, nullptr) << seat;
            labels.push_back(ScreenRect(*label));
            const engine::Rect& r = labels.back();
            EXPECT_GE(r.x, 0) << seat << " on " << s.width() << "x" << s.height();
            EXPECT_GE(r.y, 0) << seat;
            EXPECT_LE(r.x + r.w, s.width()) << seat;
            EXPECT_LE(r.y + r.h, s.height()) << seat;
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(Overlap(labels[i], labels[j])) << i << " and " << j << " on " << s.width();
            }
        }
    }
}

// The notices are read at full opacity, over nothing of the seats' labels, on every screen shape.
TEST(MintSceneTest, NoticesStayClearOfTheLabelsAndAreReadOpaque) {
    const std::vector<engine::Screen> screens = {
        engine::Screen::phonePreset(), engine::Screen::tabletPreset(), engine::Screen(1080, 1920, 440),
        engine::Screen(2560, 1600, 300)};
    for (const engine::Screen& s : screens) {
        MintFixture f(s, false);
        f.world.Frame(1.0 / 60.0);
        UIManager* ui = f.world.FindObject("Canvas/Panels/UIManager")->GetComponent<UIManager>();
        for (const char* name : {"HeartsBrokenNotice", "ShootTheMoonNotice"}) {
            engine::Object* notice = f.world.FindObject(std::string("Canvas/Panels/SafeArea/") + name);
            ASSERT_NE(notice, nullptr) << name;
            auto* group = notice->GetComponent<engine::CanvasGroup>();
            bool answered = false;
            if (std::string(name) == "HeartsBrokenNotice") {
                ui->OnHeartsBroken([&] { answered = true; });
            } else {
                ui->OnShootTheMoon([&] { answered = true; });
            }
            double opaqueSeconds = 0;
            for (int i = 0; i < 600 && !answered; ++i) {
                f.world.Frame(1.0 / 60.0);
                if (!answered && group->alpha >= 1) {
                    opaqueSeconds += 1.0 / 60.0;
                    const engine::Rect card = ScreenRect(*f.world.FindObject(notice->Path() + "/Card"));
                    for (const char* seat : {"South", "West", "North", "East"}) {
                        const engine::Object* label =
                            f.world.FindObject(std::string("Canvas/Seats/") + seat + "/Label");
                        EXPECT_FALSE(Overlap(card, ScreenRect(*label)))
                            << name << " covers " << seat << "'s label on " << s.width() << "x" << s.height();
                    }
                }
            }
            EXPECT_TRUE(answered) << name;
            EXPECT_GE(opaqueSeconds, 0.3) << name << " is hardly ever shown at full opacity";
            // Shoot the Moon fades out: let it go before the next one.
            for (int i = 0; i < 60; ++i) {
                f.world.Frame(1.0 / 60.0);
            }
        }
    }
}

// The widest name the game accepts (nine of its widest letter) stays on one line, inside its box, in
// every place a name is shown: the seats' labels, the scores panel and the list of names. Measured on
// the text as the window's renderer draws it.
TEST(MintSceneTest, TheWidestNameFitsEveryPlaceItIsShown) {
    const std::string widest = "WWWWWWWWW";
    for (const engine::Screen& s : {engine::Screen::phonePreset(), engine::Screen::tabletPreset()}) {
        MintFixture f(s, false, 0, widest);
        auto platform = engine::SdlPlatform::Create({.offscreen = true});
        ASSERT_TRUE(platform);
        engine::SdlTextCache& texts = platform->Renderer().Texts();
        for (int i = 0; i < 30; ++i) { // the match has started: its record carries the names
            f.world.Frame(1.0 / 60.0);
        }
        UIManager* ui = f.world.FindObject("Canvas/Panels/UIManager")->GetComponent<UIManager>();
        // The score tables of the three panels, all open, with the name in every row.
        for (const char* panel : {"EndHandPanel", "ScoresPanel", "WinLosePanel"}) {
            engine::Object* o = f.world.FindObject(std::string("Canvas/Panels/") + panel);
            o->SetActive(true);
            o->GetComponent<FadeInOutPanel>()->Show();
        }
        for (PlayerStatsControllerUI* row : f.world.FindObjectsOfType<PlayerStatsControllerUI>()) {
            row->SetPlayerName(widest);
        }
        ui->ShowSettingsPanel();
        f.world.FindObject("Canvas/Panels/SettingsPanel/Safe/Window/NamesButton")
            ->GetComponent<engine::Button>()
            ->Press();
        for (int i = 0; i < 40; ++i) {
            f.world.Frame(1.0 / 60.0);
        }
        engine::DrawList list;
        list.Build(f.world);
        int names = 0;
        for (const engine::DrawItem& item : list.Items()) {
            if (!item.text || item.text->text != widest) {
                continue;
            }
            ++names;
            const engine::Text& label = *item.text;
            const engine::Rect box = label.GetTransform().GetRect();
            const float k = item.unitPixels;
            const int size = static_cast<int>(std::lround(label.fontSize * k));
            const int boxW = static_cast<int>(std::lround(box.w * k));
            const int boxH = static_cast<int>(std::lround(box.h * k));
            const engine::SdlTextCache::Rendered drawn = texts.Get(label, size, boxW, boxH, 0);
            engine::Text oneLine;
            oneLine.text = "W";
            oneLine.fontSize = label.fontSize;
            oneLine.bold = label.bold;
            oneLine.wrap = false;
            oneLine.shrinkToFit = false;
            const int lineHeight = texts.Get(oneLine, size, boxW, boxH, 0).height;
            const std::string where = label.GetObject().Path() + " on " + std::to_string(s.width());
            EXPECT_LE(drawn.width, boxW) << where;
            EXPECT_LT(drawn.height, lineHeight * 1.5) << where << " wraps";
            // The seat's plate leaves room around the name.
            if (const engine::Object* plate = label.GetObject().Parent(); plate && plate->Name() == "Label") {
                const engine::Rect nameRect = ScreenRect(label.GetObject());
                const engine::Rect plateRect = ScreenRect(*plate);
                EXPECT_GE(nameRect.x - plateRect.x, 16 * k) << where << " runs to the plate's edge";
                EXPECT_GE(plateRect.x + plateRect.w - nameRect.x - nameRect.w, 0) << where;
            }
        }
        EXPECT_EQ(names, 4 + 4 + 3 * 4) << "seat labels, the names list and three score tables";
    }
}

// The rules page scrolls down to its last line, on phone and tablet: its scrolling content is at least
// as tall as the text drawn in it (measured with the window's fonts).
TEST(MintSceneTest, TheRulesScrollToTheirLastLine) {
    for (const engine::Screen& s : {engine::Screen::phonePreset(), engine::Screen::tabletPreset()}) {
        MintFixture f(s, false);
        auto platform = engine::SdlPlatform::Create({.offscreen = true});
        ASSERT_TRUE(platform);
        engine::EventSystem events(f.world);
        f.world.Frame(1.0 / 60.0);
        ASSERT_TRUE(scenetest::DeclineRatePrompt(f.world, events));
        f.world.FindObject("Canvas/Panels/UIManager")->GetComponent<UIManager>()->ShowSettingsPanel();
        f.world.Frame(1.0 / 60.0);
        ASSERT_TRUE(events.Click(f.world.FindObject("Canvas/Panels/SettingsPanel/Safe/Window/RulesButton")));
        f.world.Frame(1.0 / 60.0);
        const std::string page = "Canvas/Panels/SettingsPanel/Safe/Window/RulesPage/Viewport";
        engine::Object* viewport = f.world.FindObject(page);
        engine::Object* content = f.world.FindObject(page + "/Content");
        ASSERT_TRUE(viewport && content);
        const engine::Rect view = ScreenRect(*viewport);
        for (int i = 0; i < 120; ++i) {
            events.Scroll({view.x + view.w / 2, view.y + view.h / 2}, -3);
            f.world.Frame(1.0 / 60.0);
        }
        const engine::Rect box = ScreenRect(*content);
        EXPECT_LE(box.y + box.h, view.y + view.h + 1) << "the content's end stays below the viewport";
        const engine::Text* text = content->GetComponent<engine::Text>();
        const float k = box.w / text->GetTransform().GetRect().w; // pixels per canvas unit
        const int drawn = platform->Renderer().Texts().WrappedHeight(
            *text, static_cast<int>(std::lround(text->fontSize * k)), static_cast<int>(std::lround(box.w)));
        EXPECT_GT(drawn, 0);
        EXPECT_LE(drawn, box.h) << "the text runs past its scrolling area on " << s.width() << "x"
                                << s.height();
    }
}

// The rules and statistics pages, opened and scrolled with the mouse on phone and tablet: the marker
// at the foot shows while more lies below and goes once the end is scrolled into view (and comes back
// on the way up); a page whose rows all fit shows none.
TEST(MintSceneTest, SettingsPagesMarkMoreBelowUntilTheirEnd) {
    struct Case {
        const char* button;
        const char* page;
        bool longerThanItsView;
    };
    const std::array<Case, 2> cases{
        {{"RulesButton", "RulesPage", true}, {"StatisticsButton", "StatisticsPage", false}}};
    for (const engine::Screen& s : {engine::Screen::phonePreset(), engine::Screen::tabletPreset()}) {
        MintFixture f(s, false);
        auto platform =
            engine::SdlPlatform::Create({.offscreen = true}); // the fonts the text is measured with
        ASSERT_TRUE(platform);
        engine::EventSystem events(f.world);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                f.world.Frame(1.0 / 60.0);
            }
        };
        frames(1);
        ASSERT_TRUE(scenetest::DeclineRatePrompt(f.world, events));
        ASSERT_TRUE(events.Click(f.world.FindObject("Canvas/Panels/SafeArea/TableButtons/SettingsButton")));
        frames(40);
        const std::string window = "Canvas/Panels/SettingsPanel/Safe/Window/";
        for (const Case& c : cases) {
            const std::string where = std::string(c.page) + " on " + std::to_string(s.width());
            ASSERT_TRUE(events.Click(f.world.FindObject(window + c.button))) << where;
            frames(2); // the marker is set once the page has been laid out
            engine::Object* marker = f.world.FindObject(window + c.page + "/MoreBelow");
            engine::Object* viewport = f.world.FindObject(window + c.page + "/Viewport");
            ASSERT_TRUE(marker && viewport) << where;
            EXPECT_EQ(marker->ActiveInHierarchy(), c.longerThanItsView) << where;
            const engine::Rect view = ScreenRect(*viewport);
            const engine::Vec2 middle{view.x + view.w / 2, view.y + view.h / 2};
            for (int i = 0; i < 120; ++i) {
                events.Scroll(middle, -3);
                frames(1);
            }
            EXPECT_FALSE(marker->ActiveInHierarchy()) << where << ": scrolled to the end";
            events.Scroll(middle, 3);
            frames(2);
            EXPECT_EQ(marker->ActiveInHierarchy(), c.longerThanItsView) << where << ": back up a little";
            ASSERT_TRUE(events.Click(f.world.FindObject(window + c.page + "/BackButton"))) << where;
            frames(2);
        }
    }
}

// South played by the Hint control on both layouts: the autoplay taps Hint through the event system
// and then the cards it lights. Every light is what the player may do: three of South's cards while
// passing, one legal card while playing, shown lit on the screen, and nothing selected for them.
TEST(MintSceneTest, HintLightsALegalCardOrThreeToPassOnBothLayouts) {
    for (const engine::Screen& s : {engine::Screen::phonePreset(), engine::Screen::tabletPreset()}) {
        MintFixture f(s, true, 0, "", true);
        f.world.Frame(1.0 / 60.0);
        Human* south = f.world.FindObjectOfType<Human>();
        HintControllerUI* hint = f.world.FindObjectOfType<HintControllerUI>();
        ASSERT_NE(south, nullptr);
        ASSERT_NE(hint, nullptr);
        ASSERT_NE(f.world.FindObject("Canvas/Panels/SafeArea/TableButtons/HintButton"), nullptr);
        int passHints = 0;
        int playHints = 0;
        int playDecisions = 0;
        bool wasChoosingPlay = false;
        std::size_t litBefore = 0;
        // The hint's search runs on a thread while frames go on: on a loaded machine a hand takes many
        // more frames, so the budget is generous (the loop ends as soon as both counts are reached).
        for (int frame = 0; frame < 60 * 60 * 50 && (passHints < 1 || playHints < 13); ++frame) {
            f.world.Frame(1.0 / 60.0);
            const std::vector<CardRef>& lit = hint->LitCards();
            playDecisions += south->IsChoosingPlay() && !wasChoosingPlay ? 1 : 0;
            wasChoosingPlay = south->IsChoosingPlay();
            // The frame the hint appears: the decision is still open (the light is seen before the
            // lit card is tapped) and nothing is chosen for the player.
            if (!lit.empty() && litBefore == 0) {
                ASSERT_TRUE(south->IsChoosingPass() || south->IsChoosingPlay())
                    << "the lit cards were played the frame they lit";
                EXPECT_TRUE(south->selectedCards.empty());
                for (const CardRef& c : lit) {
                    ASSERT_TRUE(c);
                    EXPECT_TRUE(c->IsHighlighted());
                    EXPECT_EQ(c->frontImg->color, c->highlightColor);
                    EXPECT_GE(south->hand->IndexOf(*c), 0);
                }
                if (south->IsChoosingPass()) {
                    ++passHints;
                    CardSet distinct;
                    for (const CardRef& c : lit) {
                        distinct.Add(c->GetData());
                    }
                    EXPECT_EQ(distinct.Size(), 3);
                    EXPECT_EQ(lit.size(), 3u);
                } else {
                    ++playHints;
                    EXPECT_EQ(lit.size(), 1u);
                    EXPECT_TRUE(south->IsLegal(*lit[0])) << lit[0]->ToString();
                }
            }
            litBefore = lit.size();
        }
        EXPECT_GE(passHints, 1);
        EXPECT_GE(playHints, 13);
        EXPECT_EQ(playHints, playDecisions) << "every card South played was lit first";
    }
}
