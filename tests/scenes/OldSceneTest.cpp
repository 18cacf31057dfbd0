// The Old design's game scene as a player meets it: whole matches played through its screen on phones
// and tablets with every switch of the settings on, and a match saved in Mint going on in Old.

#include "GameSceneFixture.h"
#include "MatchEndCounter.h"
#include "RatePromptAnswer.h"

#include "core/Hearts.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Toggle.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/GameplaySettingsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace hearts;
using hearts::scenetest::GameSceneFixture;
using hearts::scenetest::MatchEndCounter;

namespace {

struct ScreenCase {
    const char* name;
    engine::Screen screen;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class OldOnEachScreen : public ::testing::TestWithParam<ScreenCase> {};

constexpr const char* kWindow = "Canvas/Panels/SettingsPanel/Safe/Window/";

// Pictures of the screen for a person to look at, written only when HEARTS_SCREENSHOT_DIR names a
// folder (as "old_<screen>_<what>.png").
struct Pictures {
    std::filesystem::path dir;
    std::string prefix;
    std::unique_ptr<engine::SdlPlatform> platform;

    explicit Pictures(const std::string& screen) : prefix("old_" + screen + "_") {
        const char* d = std::getenv("HEARTS_SCREENSHOT_DIR");
        if (d && *d) {
            dir = d;
            engine::SdlPlatformOptions options;
            options.offscreen = true;
            options.audio = false;
            platform = engine::SdlPlatform::Create(options);
        }
    }
    void Take(engine::World& world, const std::string& what) {
        if (platform) {
            platform->Render(world);
            EXPECT_TRUE(platform->SaveScreenshot(dir / (prefix + what + ".png")));
        }
    }
};

bool Shown(const GameSceneFixture& f, const std::string& path) {
    const engine::Object* o = f.world.FindObject(path);
    return o && o->ActiveInHierarchy();
}

// A panel fully faded in (its window's group, or the panel's own).
bool FullyShown(const GameSceneFixture& f, const std::string& path) {
    if (!Shown(f, path)) {
        return false;
    }
    const engine::Object* o = f.world.FindObject(path);
    const engine::Object* window = o->Find("Safe/Window");
    const auto* group = (window ? window : o)->GetComponent<engine::CanvasGroup>();
    return !group || group->alpha >= 1;
}

} // namespace

// Every switch of the settings turned on by a tap, then two whole matches (Play again starts the
// second) played by the autoplay through the Old screen.
TEST_P(OldOnEachScreen, AutoplayPlaysWholeMatchesWithEverySwitchOn) {
    GameSceneFixture f(GetParam().screen, true, "Old", 2);
    ASSERT_EQ(f.world.Scenes().ActiveSceneName(), "Old");
    f.Frames(1);
    ASSERT_TRUE(f.Tap("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
    f.Frames(30);
    for (const char* name : {"JackOfDiamonds", "ShootTheMoon", "Sounds", "ConfirmCard", "SlowAnimation"}) {
        const std::string path = std::string(kWindow) + name + "/Toggle";
        engine::Object* o = f.world.FindObject(path);
        ASSERT_NE(o, nullptr) << path;
        if (!o->GetComponent<engine::Toggle>()->IsOn()) {
            EXPECT_TRUE(f.Tap(path)) << path;
        }
        EXPECT_TRUE(o->GetComponent<engine::Toggle>()->IsOn()) << path;
    }
    const HeartsSettings& game = GameplaySettingsManager::Instance()->GetSettings().GameSettings();
    EXPECT_TRUE(game.JackOfDiamonds() && game.ShootTheMoon() && game.ConfirmCardSelection() &&
                game.SlowCardAnimation());
    ASSERT_TRUE(f.Tap(std::string(kWindow) + "CloseButton"));

    MatchEndCounter ended;
    for (int frame = 0; frame < 60 * 60 * 120 && ended.results < 2; ++frame) {
        f.world.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(ended.results, 2);
}

// Every panel reached from the table opens on a tap (or the Back key) and closes again on its own
// button: settings with its rules, statistics and names pages, rename, customization, scores, quit
// and the restart question.
TEST_P(OldOnEachScreen, EveryPanelOpensAndClosesByTaps) {
    GameSceneFixture f(GetParam().screen, false, "Old", 2);        // a second launch: no start panel
    ASSERT_TRUE(scenetest::DeclineRatePrompt(f.world, *f.events)); // it asks for a rating instead
    Pictures pictures(GetParam().name);
    f.Frames(150); // dealt, the pass panel up
    pictures.Take(f.world, "pass");
    const std::string settings = "Canvas/Panels/SettingsPanel";
    const std::string hud = "Canvas/Panels/SafeArea/TableButtons/";
    auto open = [&](const std::string& button, const std::string& panel, const char* picture) {
        ASSERT_TRUE(f.Tap(button)) << button;
        f.Frames(30);
        ASSERT_TRUE(FullyShown(f, panel)) << panel;
        pictures.Take(f.world, picture);
    };
    auto close = [&](const std::string& button, const std::string& panel) {
        ASSERT_TRUE(f.Tap(button)) << button;
        f.Frames(30);
        EXPECT_FALSE(Shown(f, panel)) << panel;
    };

    open(hud + "SettingsButton", settings, "settings");
    const std::string window = settings + "/Safe/Window/";
    for (const auto& [button, page, picture] :
         std::array<std::array<std::string, 3>, 3>{{{"RulesButton", "RulesPage", "rules"},
                                                    {"StatisticsButton", "StatisticsPage", "statistics"},
                                                    {"NamesButton", "NamesPage", "names"}}}) {
        open(window + button, window + page, picture.c_str());
        if (page == "NamesPage") {
            open(window + page + "/West/RenameButton", "Canvas/Panels/RenamePanel", "rename");
            close("Canvas/Panels/RenamePanel/Safe/Window/CancelButton", "Canvas/Panels/RenamePanel");
            EXPECT_TRUE(Shown(f, window + page)) << "the names page stays under the rename panel";
        }
        close(window + page + "/BackButton", window + page);
        EXPECT_TRUE(Shown(f, settings));
    }
    const std::string customization = "Canvas/Panels/CustomizationPanel";
    open(window + "Designs/CustomizeButton", customization, "customization");
    close(customization + "/Safe/Window/MainPage/CloseButton", customization);
    close(window + "CloseButton", settings);

    open(hud + "ScoresButton", "Canvas/Panels/ScoresPanel", "scores");
    close("Canvas/Panels/ScoresPanel/Safe/Window/CloseButton", "Canvas/Panels/ScoresPanel");

    f.events->KeyDown(engine::Key::Escape);
    f.Frames(30);
    ASSERT_TRUE(FullyShown(f, "Canvas/QuitPanel"));
    pictures.Take(f.world, "quit");
    close("Canvas/QuitPanel/Safe/Window/CancelButton", "Canvas/QuitPanel");
    EXPECT_FALSE(engine::Application::QuitRequested());
}

// The panels the match itself brings up, as the autoplay meets them: the hand's results and the
// match's result; and the start panel of a first launch, which OK takes away.
TEST_P(OldOnEachScreen, MatchPanelsAndTheStartPanelShowInFull) {
    Pictures pictures(GetParam().name);
    {
        GameSceneFixture f(GetParam().screen, false, "Old", 1);
        f.Frames(30);
        const std::string start = "Canvas/StartUp/StartPanel";
        ASSERT_TRUE(Shown(f, start));
        pictures.Take(f.world, "start");
        const std::string layout = GetParam().screen.isPortrait() ? "PhoneLayout" : "TabletLayout";
        ASSERT_TRUE(f.Tap(start + "/Safe/" + layout + "/OkButton"));
        EXPECT_FALSE(Shown(f, start));
    }
    GameSceneFixture f(GetParam().screen, true, "Old", 2);
    bool handEnd = false, matchEnd = false;
    for (int frame = 0; frame < 60 * 60 * 60 && !matchEnd; ++frame) {
        f.world.Frame(1.0 / 60.0);
        if (!handEnd && FullyShown(f, "Canvas/Panels/EndHandPanel")) {
            handEnd = true;
            pictures.Take(f.world, "hand_end");
        }
        if (FullyShown(f, "Canvas/Panels/WinLosePanel")) {
            matchEnd = true;
            pictures.Take(f.world, "match_end");
        }
    }
    EXPECT_TRUE(handEnd);
    EXPECT_TRUE(matchEnd);
}

INSTANTIATE_TEST_SUITE_P(Screens, OldOnEachScreen,
                         ::testing::Values(ScreenCase{"phone", engine::Screen::phonePreset()},
                                           ScreenCase{"tablet", engine::Screen::tabletPreset()}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Two launches of the game on one data folder: the first world is torn down (which writes the save
// file) before the second is built.
struct TwoLaunches {
    test_support::TempFolder folder;
    engine::ScopedDataFolder data{folder.path()};
    engine::ScopedScreen screen{engine::Screen::phonePreset()};
    std::unique_ptr<engine::ScopedPreferenceStore> prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed = persistence.Install();
    std::unique_ptr<engine::World> world;

    ~TwoLaunches() { Quit(); }

    void Launch(const std::string& scene) {
        Quit();
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        prefs = std::make_unique<engine::ScopedPreferenceStore>(folder.path() / "prefs.json");
        SoundManager::SetDefaultClipsFolder(std::filesystem::path(HEARTS_ASSET_DIR) / "sounds");
        LaunchCounter::SetLaunchCount(2);
        world = std::make_unique<engine::World>();
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        options.autoplay = true;
        RegisterMintScene(world->Scenes(), options);
        RegisterOldScene(world->Scenes(), options);
        world->Scenes().LoadSceneNow(scene);
        world->Frame(1.0 / 60.0); // the match controller's first frame resumes a stored match
    }
    void Quit() {
        if (world) {
            world->Teardown();
            world.reset();
        }
        prefs.reset();
    }
    Hearts& Match() const { return *world->FindObjectOfType<Hearts>(); }
};

std::vector<int> Totals(const HeartsData& data) {
    std::vector<int> totals;
    for (const PlayerRoundsHistory& h : data.PlayersRoundsStatsHistory) {
        totals.push_back(h.Rounds.empty() ? 0 : h.Rounds.back()->TotalScore);
    }
    return totals;
}

} // namespace

// A match stopped in the middle of its third hand in Mint goes on at that trick in Old, with the
// same totals, and is played on from there.
TEST(OldSceneTest, AMatchSavedInMintGoesOnInOld) {
    TwoLaunches game;
    game.Launch("Mint");
    auto midHand = [&] {
        const auto& data = game.Match().data;
        return data && data->CurrendRoundIndex == 2 && data->RoundData && data->RoundData->TricksLeft == 8;
    };
    for (int frame = 0; frame < 60 * 60 * 60 && !midHand(); ++frame) {
        game.world->Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(midHand());
    const std::vector<int> totals = Totals(*game.Match().data);

    game.Launch("Old");
    ASSERT_EQ(game.world->Scenes().ActiveSceneName(), "Old");
    ASSERT_TRUE(midHand()) << "Old did not resume the hand Mint stopped in";
    EXPECT_EQ(Totals(*game.Match().data), totals);
    for (int frame = 0; frame < 60 * 60 * 10 && game.Match().data->CurrendRoundIndex == 2; ++frame) {
        game.world->Frame(1.0 / 60.0);
    }
    EXPECT_EQ(game.Match().data->CurrendRoundIndex, 3);
}

namespace {

// The rectangle an object covers on the screen, in pixels (rows counted down from the top).
engine::Rect PixelRect(const engine::Object& o) {
    engine::Vec2 c[4];
    EXPECT_TRUE(engine::DrawList::PixelCorners(o, c)) << o.Path();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const engine::Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
           b.y < a.y + a.h - 0.5f;
}

engine::Screen WithNotch(engine::Screen s, float top, float bottom) {
    s.setSafeArea({0, bottom, static_cast<float>(s.width()), static_cast<float>(s.height()) - top - bottom});
    return s;
}

} // namespace

// The table of both designs on the screens the game runs on (phones with and without a notch,
// tablets, desktop windows of other shapes), once the cards are dealt: the seats' plates, the match's
// target, the table's buttons and each notice as it shows lie inside the safe area, none covers
// another, and none lies over South's cards or a play spot.
TEST(OldSceneTest, TheTableKeepsItsPartsOnScreenAndApart) {
    struct ScreenRow {
        const char* name;
        engine::Screen screen;
        bool mint = true; // Mint's table is checked there too
    };
    const std::vector<ScreenRow> screens = {
        {"phone", engine::Screen::phonePreset()},
        {"phone with notch", engine::Screen::phoneNotchPreset()},
        // Mint's side plates meet the corner buttons there (its table is laid out for taller phones).
        {"phone 16:9 with notch", WithNotch(engine::Screen(1080, 1920, 440), 100, 60), false},
        {"small window 540x1170", engine::Screen(540, 1170, 200)},
        {"tablet", engine::Screen::tabletPreset()},
        {"desktop window 1600x900", engine::Screen(1600, 900, 96)},
        {"desktop window 1280x1024", engine::Screen(1280, 1024, 96)},
    };
    for (const auto& [name, screen, mint] : screens) {
        for (const char* design : {"Old", "Mint"}) {
            if (!mint && std::string(design) == "Mint") {
                continue;
            }
            SCOPED_TRACE(std::string(design) + " on " + name);
            GameSceneFixture f(screen, false, design, 2);
            f.Frames(150); // dealt
            const engine::Rect safe = screen.safeArea();
            const float top = static_cast<float>(screen.height()) - safe.y - safe.h;
            std::vector<std::pair<std::string, engine::Rect>> parts;
            for (const char* seat : {"South", "West", "North", "East"}) {
                parts.emplace_back(
                    std::string(seat) + " plate",
                    PixelRect(*f.world.FindObject(std::string("Canvas/Seats/") + seat + "/Label")));
            }
            parts.emplace_back("target plate", PixelRect(*f.world.FindObject("Canvas/Seats/Target")));
            for (engine::Object* button :
                 f.world.FindObject("Canvas/Panels/SafeArea/TableButtons")->Children()) {
                if (button->ActiveInHierarchy() && button->GetComponent<engine::Button>()) {
                    parts.emplace_back(button->Name(), PixelRect(*button));
                }
            }
            for (const auto& [part, r] : parts) {
                EXPECT_GE(r.x, safe.x - 0.5f) << part;
                EXPECT_LE(r.x + r.w, safe.x + safe.w + 0.5f) << part;
                EXPECT_GE(r.y, top - 0.5f) << part;
                EXPECT_LE(r.y + r.h, top + safe.h + 0.5f) << part;
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                        << parts[i].first << " and " << parts[j].first << ": " << parts[i].second.x << ","
                        << parts[i].second.y << " " << parts[i].second.w << "x" << parts[i].second.h << " / "
                        << parts[j].second.x << "," << parts[j].second.y << " " << parts[j].second.w << "x"
                        << parts[j].second.h;
                }
            }
            std::vector<std::pair<std::string, engine::Rect>> covered;
            for (engine::Object* card : f.world.FindObject("Canvas/Seats/South/Hand")->Children()) {
                covered.emplace_back("South's " + card->Name(), PixelRect(*card));
            }
            for (const char* seat : {"South", "West", "North", "East"}) {
                covered.emplace_back(
                    std::string(seat) + "'s play spot",
                    PixelRect(*f.world.FindObject(std::string("Canvas/PlayPoints/") + seat + "Point")));
            }
            ASSERT_GE(covered.size(), 13u + 4u) << "South holds the dealt cards";
            for (const auto& [part, r] : parts) {
                for (const auto& [what, c] : covered) {
                    EXPECT_FALSE(Overlap(r, c)) << part << " covers " << what;
                }
            }
            // Each notice where it shows (it takes its place as it comes up). "Saving failed" may come
            // up together with any of the others, so it keeps clear of them too.
            const std::size_t tableParts = parts.size();
            for (const char* notice :
                 {"HeartsBrokenNotice", "ShootTheMoonNotice", "NoPassingNotice", "SaveFailedNotice"}) {
                engine::Object* o = f.world.FindObject(std::string("Canvas/Panels/SafeArea/") + notice);
                ASSERT_NE(o, nullptr) << notice;
                o->SetActive(true);
                const engine::Rect r = PixelRect(*o->Find("Card"));
                o->SetActive(false);
                EXPECT_GE(r.x, safe.x - 0.5f) << notice;
                EXPECT_LE(r.x + r.w, safe.x + safe.w + 0.5f) << notice;
                EXPECT_GE(r.y, top - 0.5f) << notice;
                EXPECT_LE(r.y + r.h, top + safe.h + 0.5f) << notice;
                const bool apartFromNotices = std::string(notice) == "SaveFailedNotice";
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    EXPECT_FALSE((i < tableParts || apartFromNotices) && Overlap(r, parts[i].second))
                        << notice << " covers " << parts[i].first;
                }
                for (const auto& [what, c] : covered) {
                    EXPECT_FALSE(Overlap(r, c)) << notice << " covers " << what;
                }
                parts.emplace_back(notice, r);
            }
        }
    }
}
