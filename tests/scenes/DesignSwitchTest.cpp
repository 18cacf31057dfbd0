// Switching the screen design in the settings, by taps on the built game scene: the selector offers
// "Old" only to target users, the switch asks first, Cancel turns the selector back, and Change
// loads the other design's scene with the match where it was.
//
// With HEARTS_SCREENSHOT_DIR set the test also writes pictures of the selector and the question.

#include "common/TempFolder.h"

#include "core/Hand.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "core/Player.h"
#include "customization/ChangeDesignWindow.h"
#include "customization/DesignItemToggle.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/GlobalSettingsManager.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintScene.h"
#include "scenes/OldScene.h"
#include "scenes/SplashScene.h"
#include "startup/LocalServiceClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace hearts {
namespace {

constexpr const char* kSettingsButton = "Canvas/Panels/SafeArea/TableButtons/SettingsButton";
constexpr const char* kSelector = "Canvas/Panels/SettingsPanel/Safe/Window/DesignSelector";
constexpr const char* kWindow = "Canvas/Panels/ChangeDesignWindow";

// A game scene reached the way a player reaches it, with the design and user type the start-up
// stored. Each scene opens with the start panel (a third launch), so the clock is held until OK.
class SwitchGame {
public:
    SwitchGame(const engine::Screen& s, UserType user, GameDesign design) : screen_(s) {
        Begin();
        GlobalSettingsManager::SetUserType(user);
        GlobalSettingsManager::SetGameDesign(design);
        Open(GlobalSettingsManager::SceneName(design));
    }
    // A first launch through the start-up scene, with these remote settings and attribution data.
    SwitchGame(const engine::Screen& s, const std::string& remoteConfig, const std::string& attribution)
        : screen_(s) {
        test_support::WriteText(folder_ / "remote-config.json", remoteConfig);
        test_support::WriteText(folder_ / "attribution.json", attribution);
        clients_ = std::make_unique<LocalServiceClients>(LocalServiceClients::Files{
            folder_ / "events.jsonl", folder_ / "remote-config.json", folder_ / "attribution.json"});
        clientsInstalled_ = clients_->Install();
        Begin();
        SplashSceneOptions splash;
        splash.assetDir = HEARTS_ASSET_DIR;
        RegisterSplashScene(world.Scenes(), splash);
        Open("Splash");
        for (int i = 0; i < 300 && world.Scenes().ActiveSceneName() == "Splash"; ++i) {
            Frames(1);
        }
        Frames(2);
    }
    ~SwitchGame() {
        events.reset();
        world.Teardown();
        installed_.reset();
        clientsInstalled_.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(1.0 / 30);
        }
    }
    bool Live(const std::string& path) const {
        engine::Object* o = world.FindObject(path);
        return o && o->ActiveInHierarchy();
    }
    // A tap as a finger makes it; true when it landed on the object. A frame follows.
    bool Tap(const std::string& path) {
        engine::Object* o = world.FindObject(path);
        const bool landed = o && o->ActiveInHierarchy() && events->Click(*o);
        Frames(1);
        return landed;
    }
    std::string StartPanelOk() const {
        return std::string("Canvas/StartUp/StartPanel/Safe/") +
               (engine::Screen::current().isPortrait() ? "PhoneLayout" : "TabletLayout") + "/OkButton";
    }
    DesignItemToggle* Toggle(const char* design) const {
        engine::Object* o = world.FindObject(std::string(kSelector) + "/" + design);
        return o ? o->GetComponent<DesignItemToggle>() : nullptr;
    }
    Human* South() const { return world.FindObjectOfType<Human>(); }
    // Plays South as a person would until `done`: three cards and Pass when asked to pass, the first
    // legal card when asked to play.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames = 30 * 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Human* south = South();
            if (done()) {
                return true;
            }
            if (south && south->IsChoosingPass()) {
                for (int c = 0; south->selectedCards.size() < 3 && c < south->hand->Size(); ++c) {
                    south->OnCardClicked(south->hand->Get(c));
                }
                Tap("Canvas/Panels/SafeArea/PassPanel/PassButton");
            } else if (south && south->IsChoosingPlay() && !south->legalCards.empty()) {
                south->OnCardClicked(south->legalCards.front().Get());
            }
            Frames(1);
            if (Live(EndHandContinue())) {
                Tap(EndHandContinue());
            }
        }
        return done();
    }
    static std::string EndHandContinue() { return "Canvas/Panels/EndHandPanel/Safe/Window/ContinueButton"; }

    engine::World world;
    std::unique_ptr<engine::EventSystem> events;

private:
    void Begin() {
        engine::Log::setEcho(false);
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        Hearts::isReloaded = false;
        engine::Random::seed(7);
        installed_ = persistence_.Install();
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        LaunchCounter::SetLaunchCount(3);
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        RegisterMintScene(world.Scenes(), options);
        RegisterOldScene(world.Scenes(), options);
    }
    void Open(const std::string& scene) {
        world.Scenes().LoadSceneNow(scene);
        events = std::make_unique<engine::EventSystem>(world);
        Frames(2);
    }

    test_support::TempFolder folder_;
    engine::ScopedDataFolder data_{folder_.path()};
    engine::ScopedScreen screen_;
    engine::ScopedPreferenceStore prefs_{folder_.path() / "prefs.json"};
    std::unique_ptr<LocalServiceClients> clients_;
    std::unique_ptr<LocalServiceClients::Installed> clientsInstalled_;
    PersistenceServices persistence_;
    std::unique_ptr<ScopedGameServices> installed_;
};

// What the player sees of the match: every seat's cards, its points this hand and its total, and the
// hand's number.
struct TableState {
    std::array<std::vector<CardData>, 4> cards;
    std::array<int, 4> handPoints{};
    std::array<int, 4> totals{};
    int handNumber = 0;
    bool operator==(const TableState&) const = default;
};

void PrintTo(const TableState& t, std::ostream* os) {
    *os << "hand " << t.handNumber;
    for (std::size_t seat = 0; seat < t.cards.size(); ++seat) {
        *os << "; seat " << seat << ": " << t.cards[seat].size() << " cards, " << t.handPoints[seat]
            << " points, total " << t.totals[seat];
    }
}

TableState Snapshot(const engine::World& world) {
    TableState t;
    for (Player* p : world.FindObjectsOfType<Player>()) {
        const auto seat = static_cast<std::size_t>(p->Position());
        t.cards[seat] = p->GetHandCardsData();
        std::sort(t.cards[seat].begin(), t.cards[seat].end());
        if (auto data = p->GetData()) {
            t.handPoints[seat] = data->Score;
            t.totals[seat] = data->TotalScore;
        }
    }
    if (Hearts* hearts = world.FindObjectOfType<Hearts>(); hearts && hearts->GetData()) {
        t.handNumber = hearts->GetData()->CurrendRoundIndex;
    }
    return t;
}

std::vector<engine::Screen> Screens() {
    return {engine::Screen::phonePreset(), engine::Screen::tabletPreset()};
}

TEST(DesignSwitch, ATargetUserIsAskedAndCancelKeepsTheDesignAndTheScene) {
    for (const engine::Screen& screen : Screens()) {
        SCOPED_TRACE(screen.isPortrait() ? "phone" : "tablet");
        SwitchGame g(screen, UserType::NonOrganicTarget, GameDesign::Mint);
        ASSERT_TRUE(g.Tap(g.StartPanelOk()));
        ASSERT_TRUE(g.Tap(kSettingsButton));
        ASSERT_TRUE(g.Live(kSelector));
        DesignItemToggle* mint = g.Toggle("Mint");
        DesignItemToggle* old = g.Toggle("Old");
        ASSERT_TRUE(mint && old);
        EXPECT_TRUE(mint->IsOn());
        EXPECT_FALSE(old->IsOn());
        const int scene = g.world.Scenes().ActiveSceneId();

        // The design in use, tapped again, asks nothing.
        ASSERT_TRUE(g.Tap(std::string(kSelector) + "/Mint"));
        EXPECT_FALSE(g.Live(kWindow));

        for (int ask = 0; ask < 2; ++ask) {
            SCOPED_TRACE(ask);
            ASSERT_TRUE(g.Tap(std::string(kSelector) + "/Old"));
            ASSERT_TRUE(g.Live(kWindow)) << "the other design asks first";
            EXPECT_TRUE(old->IsOn());
            g.Frames(15); // the fade in
            // The question covers the settings: taps do not reach them.
            EXPECT_FALSE(g.Tap(std::string(kSelector) + "/Mint"));
            ASSERT_TRUE(g.Tap(std::string(kWindow) + "/Safe/Window/CancelButton"));
            EXPECT_TRUE(mint->IsOn()) << "Cancel turns the selector back";
            EXPECT_FALSE(old->IsOn());
            g.Frames(15); // the fade out
            EXPECT_FALSE(g.Live(kWindow));
            EXPECT_EQ(GlobalSettingsManager::GameDesign(), GameDesign::Mint);
            EXPECT_EQ(g.world.Scenes().ActiveSceneId(), scene);
            EXPECT_TRUE(g.Live(kSelector));
        }
    }
}

TEST(DesignSwitch, ChangeLoadsTheOtherDesignWithTheMatchWhereItWas) {
    struct Switch {
        GameDesign from, to;
        const char *fromName, *toName;
    };
    for (const Switch& c : {Switch{GameDesign::Mint, GameDesign::Old, "Mint", "Old"},
                            Switch{GameDesign::Old, GameDesign::Mint, "Old", "Mint"}}) {
        for (const engine::Screen& screen : Screens()) {
            SCOPED_TRACE(std::string(c.fromName) + (screen.isPortrait() ? " phone" : " tablet"));
            SwitchGame g(screen, UserType::NonOrganicTarget, c.from);
            EXPECT_EQ(g.world.Scenes().ActiveSceneName(), c.fromName);
            ASSERT_TRUE(g.Tap(g.StartPanelOk()));
            // Into the hand, at a moment South leads a trick (nothing on the table) after the first.
            ASSERT_TRUE(g.PlayUntil([&] {
                Human* south = g.South();
                return south && south->IsChoosingPlay() && south->CurrentTrick().empty() &&
                       south->hand->Size() < 13;
            }));
            const TableState before = Snapshot(g.world);
            ASSERT_TRUE(g.Tap(kSettingsButton));
            ASSERT_TRUE(g.Tap(std::string(kSelector) + "/" + c.toName));
            g.Frames(15);
            ASSERT_TRUE(g.Tap(std::string(kWindow) + "/Safe/Window/ChangeButton"));
            g.Frames(3);
            EXPECT_EQ(g.world.Scenes().ActiveSceneName(), c.toName);
            EXPECT_EQ(GlobalSettingsManager::GameDesign(), c.to);
            EXPECT_EQ(engine::PreferenceStore::active().GetInt("gametype", -1), static_cast<int>(c.to));
            // The new scene greets the player again, with the clock held.
            ASSERT_TRUE(g.Live(g.StartPanelOk()));
            EXPECT_EQ(g.world.GetClock().Rate(), 0);

            // The other design's settings offer both designs, with the new one on.
            ASSERT_TRUE(g.Tap(g.StartPanelOk()));
            ASSERT_TRUE(g.Tap(kSettingsButton));
            ASSERT_TRUE(g.Live(kSelector));
            EXPECT_TRUE(g.Toggle(c.toName)->IsOn());
            EXPECT_FALSE(g.Toggle(c.fromName)->IsOn());
            ASSERT_TRUE(g.Tap("Canvas/Panels/SettingsPanel/Safe/Window/CloseButton"));
            // South is asked for the same lead again, and the match plays on.
            ASSERT_TRUE(g.PlayUntil([&] { return g.South() && g.South()->IsChoosingPlay(); }, 30 * 10));
            EXPECT_EQ(Snapshot(g.world), before) << "the match goes on where it was";
            ASSERT_TRUE(g.PlayUntil(
                [&] { return g.South()->hand->Size() < static_cast<int>(before.cards[0].size()); }, 30 * 30));
        }
    }
}

TEST(DesignSwitch, AFirstLaunchFromATargetInstallOpensOldAndOffersBothDesigns) {
    SwitchGame g(engine::Screen::phonePreset(),
                 R"({"target_conversion_data": "{\"media_sources\":[\"ads_net\"],\"af_sites\":[\"any\"]}"})",
                 R"({"media_source":"ads_net","af_siteid":"site7"})");
    ASSERT_EQ(g.world.Scenes().ActiveSceneName(), "Old");
    EXPECT_EQ(GlobalSettingsManager::UserType(), UserType::NonOrganicTarget);
    ASSERT_TRUE(g.Tap(g.StartPanelOk()));
    ASSERT_TRUE(g.Tap(kSettingsButton));
    ASSERT_TRUE(g.Live(std::string(kSelector) + "/Mint"));
    ASSERT_TRUE(g.Live(std::string(kSelector) + "/Old"));
    EXPECT_TRUE(g.Toggle("Old")->IsOn());
    EXPECT_FALSE(g.Toggle("Mint")->IsOn());
}

TEST(DesignSwitch, UsersWhoAreNotTargetsSeeNoSelector) {
    for (UserType user : {UserType::Organic, UserType::NonOrganicNonTarget}) {
        SCOPED_TRACE(static_cast<int>(user));
        SwitchGame g(engine::Screen::phonePreset(), user, GameDesign::Mint);
        ASSERT_TRUE(g.Tap(g.StartPanelOk()));
        ASSERT_TRUE(g.Tap(kSettingsButton));
        EXPECT_TRUE(g.Live("Canvas/Panels/SettingsPanel/Safe/Window/Designs/CustomizeButton"));
        EXPECT_FALSE(g.Live(kSelector));
        EXPECT_FALSE(g.Live(std::string(kSelector) + "/Old"));
    }
}

// Pictures of the selector and of the question on a phone and a tablet, for looking at. Written only
// when HEARTS_SCREENSHOT_DIR names a folder.
TEST(DesignSwitchPictures, SelectorAndQuestion) {
    const char* dir = std::getenv("HEARTS_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "HEARTS_SCREENSHOT_DIR is not set";
    }
    for (GameDesign design : {GameDesign::Mint, GameDesign::Old}) {
        for (const engine::Screen& screen : Screens()) {
            const std::string name =
                GlobalSettingsManager::SceneName(design) + "_" + (screen.isPortrait() ? "phone" : "tablet");
            SwitchGame g(screen, UserType::NonOrganicTarget, design);
            ASSERT_TRUE(g.Tap(g.StartPanelOk()));
            ASSERT_TRUE(g.Tap(kSettingsButton));
            engine::SdlPlatformOptions options;
            options.offscreen = true;
            options.audio = false;
            auto platform = engine::SdlPlatform::Create(options);
            ASSERT_TRUE(platform);
            platform->Render(g.world);
            EXPECT_TRUE(platform->SaveScreenshot(fs::path(dir) / ("design_selector_" + name + ".png")));
            ASSERT_TRUE(g.Tap(std::string(kSelector) + (design == GameDesign::Mint ? "/Old" : "/Mint")));
            g.Frames(15);
            platform->Render(g.world);
            EXPECT_TRUE(platform->SaveScreenshot(fs::path(dir) / ("design_question_" + name + ".png")));
        }
    }
}

} // namespace
} // namespace hearts
