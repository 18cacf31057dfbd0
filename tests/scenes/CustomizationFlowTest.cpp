// A player changes the designs in the middle of a hand through the settings and customization panels,
// by taps on the built game scene, and the cards and the table show each pick at once; the picks
// survive a restart. With HEARTS_SCREENSHOT_DIR set the test also writes the pictures of the README.

#include "RatePromptAnswer.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "core/GameServices.h"
#include "core/Hand.h"
#include "core/Human.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintScene.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace hearts {
namespace {

// Names are copied into strings, because a string_view need not stay valid after the call; other
// analytics calls are left to the base.
struct NamesOnly : IAnalytics {
    std::vector<std::string> names;
    void LogEvent(std::string_view name) override { names.emplace_back(name); }
};

// The game scene as the program builds it, autoplayed, on a data folder that outlives a restart.
class Game {
public:
    explicit Game(const engine::Screen& s) : screen_(s) {
        // Silences log echo before the first scene is built.
        engine::Log::setEcho(false);
        Start();
    }
    // The game is stopped before its folder is deleted, because stopping still saves preferences
    // into it.
    ~Game() {
        Stop();
        fs::remove_all(folder_);
    }

    // Rebuilds everything over the same folder, so only what was saved to disk carries over.
    void Restart() {
        Stop();
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Each step is a thirtieth of a second, so 30 frames make one second of game time.
            world->Frame(1.0 / 30);
        }
    }
    // Clicks the object at the path, then runs one frame so that the effects are in place when the
    // caller looks. A missing object is recorded as a failure and returns false; a click that does
    // not land only returns false, so callers assert on the result.
    bool Tap(std::string_view path) {
        engine::Object* o = world->FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        const bool landed = o && events->Click(*o);
        Frames(1);
        return landed;
    }
    // Needs the game scene loaded, as do South and Table: the paths are followed without a check
    // for a missing object.
    Deck& TheDeck() const { return *world->FindObject("Canvas/Deck")->GetComponent<Deck>(); }
    Human& South() const { return *world->FindObject("Canvas/Seats/South")->GetComponent<Human>(); }
    // The picture file every card's face (or back) shows: one name when all 52 agree.
    std::vector<std::string> Faces() const { return Pictures(true); }
    std::vector<std::string> Backs() const { return Pictures(false); }
    std::string Table() const {
        // Portrait and landscape layouts have separate table objects, so the one for the current
        // orientation is read. The result is the texture's file name without folder or extension,
        // or empty when there is no texture.
        auto* felt =
            world->FindObject(engine::Screen::current().isPortrait() ? "Canvas/Table" : "Canvas/TabletTable")
                ->GetComponent<engine::RawImage>();
        return felt && felt->texture ? fs::path(felt->texture->path).stem().string() : "";
    }

    std::unique_ptr<engine::World> world;
    // Refers to the world, so it must be destroyed first; being declared after it ensures that,
    // and Stop keeps the same order.
    std::unique_ptr<engine::EventSystem> events;
    NamesOnly analytics;

private:
    // Folds runs of equal names into one, comparing neighbours only. If all 52 cards agree the
    // result has one entry; a single odd card in the middle gives three, the common name appearing
    // on both sides of it.
    std::vector<std::string> Pictures(bool faces) const {
        std::vector<std::string> names;
        for (const CardRef& c : TheDeck().GetDefaultCards()) {
            // A front is read through the sprite its image shows, a back directly from its own
            // sprite. A null at any step becomes "(none)", so a missing picture breaks the
            // expected single name instead of being passed over.
            const engine::TexturePtr t =
                faces ? (c->frontImg && c->frontImg->sprite ? c->frontImg->sprite->texture : nullptr)
                      : (c->backImg ? c->backImg->texture : nullptr);
            const std::string name = t ? fs::path(t->path).stem().string() : "(none)";
            if (names.empty() || names.back() != name) {
                names.push_back(name);
            }
        }
        // A single name would also come out of an incomplete deck, so the card count is checked as
        // well.
        EXPECT_EQ(TheDeck().GetDefaultCards().size(), 52u);
        return names;
    }
    void Start() {
        // Static state lasts as long as the process, so it is cleared by hand to make each start
        // behave like a newly launched program.
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        // Opened before the services are installed, so they work on this game's own file.
        prefs_ = std::make_unique<engine::ScopedPreferenceStore>(folder_ / "prefs.json");
        installed_ = persistence_.Install();
        LaunchCounter::SetLaunchCount(2); // a second launch: no start panel over the table
        // Installed on top of the persistence services and supplying only analytics, so it has to
        // come off before them in Stop.
        services_ = std::make_unique<ScopedGameServices>(ScopedGameServices::Set{.analytics = &analytics});
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        world = std::make_unique<engine::World>();
        events = std::make_unique<engine::EventSystem>(*world);
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        // The match plays itself, so tests reach the middle of a hand just by running frames.
        options.autoplay = true;
        RegisterMintScene(world->Scenes(), options);
        world->Scenes().LoadSceneNow("Mint");
        Frames(2);
        // The rating prompt is dealt with as part of every start, so the tests begin without it.
        EXPECT_TRUE(scenetest::DeclineRatePrompt(*world, *events, 1.0 / 30));
    }
    void Stop() {
        // Lets Stop be called when nothing is running.
        if (!world) {
            return;
        }
        // Torn down while the event system and services still exist, so objects that use them on
        // the way out can still do so.
        world->Teardown();
        events.reset();
        world.reset();
        services_.reset();
        installed_.reset();
        // Saved before the store is closed; this is the step that puts the picks in the file for
        // the next Start.
        engine::PreferenceStore::active().Save();
        prefs_.reset();
        SingletonBase::ResetStaticState();
    }

    // The random suffix keeps games from sharing a folder. Initialisation follows declaration
    // order, so the path must stay above data_, which uses it.
    fs::path folder_ =
        fs::temp_directory_path() / ("hearts-designs-" + std::to_string(std::random_device{}()));
    engine::ScopedDataFolder data_{folder_};
    engine::ScopedScreen screen_;
    std::unique_ptr<engine::ScopedPreferenceStore> prefs_;
    // Lives across restarts; each Start only installs it again.
    PersistenceServices persistence_;
    std::unique_ptr<ScopedGameServices> installed_;
    std::unique_ptr<ScopedGameServices> services_;
};

// Ends in a slash, so page names are appended directly.
constexpr const char* kPanel = "Canvas/Panels/CustomizationPanel/Safe/Window/";

// Settings, then Customize: the customization panel's main page.
void OpenCustomization(Game& g) {
    // A failed ASSERT returns from this helper alone, not from the test that called it.
    ASSERT_TRUE(g.Tap("Canvas/Panels/SafeArea/TableButtons/SettingsButton"));
    ASSERT_TRUE(g.Tap("Canvas/Panels/SettingsPanel/Safe/Window/Designs/CustomizeButton"));
    ASSERT_NE(g.world->FindObject(std::string(kPanel) + "MainPage"), nullptr);
    EXPECT_TRUE(g.world->FindObject(std::string(kPanel) + "MainPage")->ActiveInHierarchy());
}

// Expects the customization panel to be on its main page. Index counts from 0 in the page's grid.
// The kind's page is left open afterwards, so Back must be called before the next Pick.
void Pick(Game& g, const std::string& kindButton, const std::string& page, int index) {
    ASSERT_TRUE(g.Tap(std::string(kPanel) + "MainPage/" + kindButton));
    // Checked before the grid is tapped, so a page that fails to open is told apart from an item
    // that cannot be tapped.
    ASSERT_TRUE(g.world->FindObject(std::string(kPanel) + page)->ActiveInHierarchy());
    ASSERT_TRUE(g.Tap(std::string(kPanel) + page + "/Viewport/Grid/" + std::to_string(index)));
}

void Back(Game& g, const std::string& page) {
    ASSERT_TRUE(g.Tap(std::string(kPanel) + page + "/BackButton"));
}

class DesignPicks : public ::testing::TestWithParam<bool> {}; // true: tablet

TEST_P(DesignPicks, EachKindPickedMidHandShowsAtOnceOnEveryCardAndSurvivesARestart) {
    Game g(GetParam() ? engine::Screen::tabletPreset() : engine::Screen::phonePreset());
    // One name for each side also proves that all 52 cards agree before anything is picked.
    EXPECT_EQ(g.Faces(), std::vector<std::string>{"cards"});
    EXPECT_EQ(g.Backs(), std::vector<std::string>{"back"});
    EXPECT_EQ(g.Table(), "table");
    // Into the hand: South has played a card or two and the others hold theirs.
    for (int i = 0; i < 30 * 120 && !(g.South().hand->Size() > 0 && g.South().hand->Size() < 12); ++i) {
        // Runs for at most 30 * 120 = 3600 frames, two minutes of game time, and ends as soon as
        // South holds 1 to 11 cards. An empty hand does not count, since South may not have been
        // dealt to yet.
        g.Frames(1);
    }
    // The loop also ends when its frames run out, so the hand is checked again here.
    ASSERT_GT(g.South().hand->Size(), 0);
    ASSERT_LT(g.South().hand->Size(), 12);

    OpenCustomization(g);
    Pick(g, "FrontsButton", "FrontsPage", 1);
    EXPECT_EQ(g.Faces(), std::vector<std::string>{"cards_4color"});
    Back(g, "FrontsPage");
    Pick(g, "BacksButton", "BacksPage", 2);
    EXPECT_EQ(g.Backs(), std::vector<std::string>{"back_green"});
    EXPECT_EQ(g.Faces(), std::vector<std::string>{"cards_4color"}); // the other kinds are unchanged
    Back(g, "BacksPage");
    Pick(g, "TablesButton", "TablesPage", 3);
    EXPECT_EQ(g.Table(), "table_wood");
    for (const char* event : {"shop_cardfronts_opened", "shop_cardbacks_opened", "shop_tables_opened"}) {
        // Each page was opened once, so a count of 2 would mean an event logged twice.
        EXPECT_EQ(std::count(g.analytics.names.begin(), g.analytics.names.end(), event), 1) << event;
    }

    // Closed on a kind page, it opens again on its main page.
    ASSERT_TRUE(g.world->FindObject(std::string(kPanel) + "TablesPage")->ActiveSelf());
    // Hidden by a direct call while the tables page is still showing, without going back first.
    g.world->FindObject("Canvas/Panels/UIManager")->GetComponent<UIManager>()->HideCustomizationPanel();
    g.Frames(1);
    // The settings panel is still open underneath, so its Customize button can be tapped again.
    ASSERT_TRUE(g.Tap("Canvas/Panels/SettingsPanel/Safe/Window/Designs/CustomizeButton"));
    EXPECT_TRUE(g.world->FindObject(std::string(kPanel) + "MainPage")->ActiveInHierarchy());
    EXPECT_FALSE(g.world->FindObject(std::string(kPanel) + "TablesPage")->ActiveSelf());

    g.Restart();
    // These are read from a newly built scene, so the designs can only come from what was saved.
    EXPECT_EQ(g.Faces(), std::vector<std::string>{"cards_4color"});
    EXPECT_EQ(g.Backs(), std::vector<std::string>{"back_green"});
    EXPECT_EQ(g.Table(), "table_wood");
}

// The last argument turns the parameter into a readable suffix, so the runs end in /phone and
// /tablet instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Screens, DesignPicks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "tablet" : "phone"; });

TEST(DesignPages, TheCurrentItemIsMarkedAndAPickInAnotherKindLeavesAPageAsItWas) {
    Game g(engine::Screen::phonePreset());
    OpenCustomization(g);
    const std::string grid = std::string(kPanel) + "BacksPage/Viewport/Grid/";
    auto marked = [&](int i) {
        // Each item has a check mark that is switched on or off, so its own active flag is read.
        return g.world->FindObject(grid + std::to_string(i) + "/Check")->ActiveSelf();
    };
    auto framed = [&](int i) {
        // The frame is different: it exists only under the current item, so finding it is the
        // test.
        return g.world->FindObject(grid + std::to_string(i) + "/Selection") != nullptr;
    };
    Pick(g, "BacksButton", "BacksPage", 4);
    EXPECT_TRUE(marked(4));
    EXPECT_TRUE(framed(4));
    // Together with 4 these are the items 0 to 5, so exactly one of them is marked.
    for (int i : {0, 1, 2, 3, 5}) {
        EXPECT_FALSE(marked(i)) << i;
        EXPECT_FALSE(framed(i)) << i;
    }
    Back(g, "BacksPage");
    Pick(g, "FrontsButton", "FrontsPage", 2);
    Back(g, "FrontsPage");
    // Opens the page again without picking, so the mark seen next is the one left from before the
    // front was changed.
    ASSERT_TRUE(g.Tap(std::string(kPanel) + "MainPage/BacksButton"));
    EXPECT_TRUE(marked(4));
    EXPECT_TRUE(framed(4));
    // The item that is already current, tapped again, stays current.
    ASSERT_TRUE(g.Tap(grid + "4"));
    EXPECT_TRUE(marked(4));
    EXPECT_EQ(g.Backs(), std::vector<std::string>{"back_black"});
}

// The README's pictures: the customization panel over a hand, and a table in other designs. Written
// only when HEARTS_SCREENSHOT_DIR names a folder.
TEST(ReadmePictures, CustomizationPanelAndATableInAnotherDesign) {
    const char* dir = std::getenv("HEARTS_SCREENSHOT_DIR");
    // An empty value counts as unset. The test skips before a game is built, so an ordinary run
    // does no work here.
    if (!dir || !*dir) {
        GTEST_SKIP() << "HEARTS_SCREENSHOT_DIR is not set";
    }
    Game g(engine::Screen::phonePreset());
    for (int i = 0; i < 30 * 120 && g.South().hand->Size() > 9; ++i) {
        g.Frames(1);
    }
    OpenCustomization(g);
    engine::SdlPlatformOptions options;
    // Drawing offscreen without audio lets the pictures be made on a machine with no display or
    // sound device.
    options.offscreen = true;
    options.audio = false;
    auto platform = engine::SdlPlatform::Create(options);
    ASSERT_TRUE(platform);
    // SaveScreenshot needs a picture drawn beforehand, so each save follows its own Render of the
    // current state.
    platform->Render(*g.world);
    EXPECT_TRUE(platform->SaveScreenshot(fs::path(dir) / "customization.png"));
    Pick(g, "FrontsButton", "FrontsPage", 1);
    Back(g, "FrontsPage");
    Pick(g, "BacksButton", "BacksPage", 3);
    Back(g, "BacksPage");
    Pick(g, "TablesButton", "TablesPage", 3);
    platform->Render(*g.world);
    EXPECT_TRUE(platform->SaveScreenshot(fs::path(dir) / "customization_backs.png"));
    Back(g, "TablesPage");
    // The close button used here is on the main page, hence the Back just before. The settings
    // panel lies beneath and is closed second.
    ASSERT_TRUE(g.Tap(std::string(kPanel) + "MainPage/CloseButton"));
    ASSERT_TRUE(g.Tap("Canvas/Panels/SettingsPanel/Safe/Window/CloseButton"));
    // One second of game time passes between closing the panels and drawing the table.
    g.Frames(30);
    platform->Render(*g.world);
    EXPECT_TRUE(platform->SaveScreenshot(fs::path(dir) / "phone_wood.png"));
}

} // namespace
} // namespace hearts
