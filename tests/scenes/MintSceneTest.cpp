#include "scenes/MintScene.h"
#include "core/Hearts.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace hearts;

namespace {

// The game scene as the program builds it, on a chosen screen, with its own data folder.
struct MintFixture {
    fs::path folder = fs::temp_directory_path() / ("hearts-scene-" + std::to_string(std::random_device{}()));
    engine::ScopedDataFolder data{folder};
    engine::ScopedScreen screen;
    engine::ScopedPreferenceStore prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed;
    engine::World world;

    MintFixture(const engine::Screen& s, bool autoplay) : screen(s) {
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        options.autoplay = autoplay;
        RegisterMintScene(world.Scenes(), options);
        world.Scenes().LoadSceneNow("Mint");
    }
    ~MintFixture() {
        world.Teardown();
        installed.reset();
        fs::remove_all(folder);
    }
};

// The rectangle an object covers on the screen, in pixels.
engine::Rect ScreenRect(const engine::Object& o) {
    engine::Vec2 c[4];
    EXPECT_TRUE(engine::DrawList::PixelCorners(o, c)) << o.Path();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const engine::Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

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

// Counts finished matches (the win and the lose panel's events) while it lives.
struct MatchEndCounter {
    int results = 0;
    std::size_t winId =
        Hearts::gameWinEvent.Add([this](std::shared_ptr<HeartsData>, Hearts::Continuation) { ++results; });
    std::size_t loseId =
        Hearts::gameLoseEvent.Add([this](std::shared_ptr<HeartsData>, Hearts::Continuation) { ++results; });
    ~MatchEndCounter() {
        Hearts::gameWinEvent.Remove(winId);
        Hearts::gameLoseEvent.Remove(loseId);
    }
};

// Every switch of the settings panel on, each switched by a tap as a player does it, on both layouts:
// whole matches must still be played to their end.
TEST(MintSceneTest, AutoplayFinishesMatchesWithEverySettingSwitchedOn) {
    for (const engine::Screen& s : {engine::Screen::phonePreset(), engine::Screen::tabletPreset()}) {
        MintFixture f(s, true);
        engine::EventSystem events(f.world);
        f.world.Frame(1.0 / 60.0);
        ASSERT_TRUE(events.Click(f.world.FindObject("Canvas/Panels/SafeArea/TableButtons/SettingsButton")));
        for (int i = 0; i < 30; ++i) {
            f.world.Frame(1.0 / 60.0);
        }
        for (const char* row : {"JackOfDiamonds", "ShootTheMoon", "Sounds", "ConfirmCard", "SlowAnimation"}) {
            engine::Object* toggleObject =
                f.world.FindObject(std::string("Canvas/Panels/SettingsPanel/Safe/Window/") + row + "/Toggle");
            ASSERT_NE(toggleObject, nullptr) << row;
            auto* toggle = toggleObject->GetComponent<engine::Toggle>();
            ASSERT_NE(toggle, nullptr) << row;
            if (!toggle->IsOn()) {
                EXPECT_TRUE(events.Click(*toggleObject)) << row;
            }
            EXPECT_TRUE(toggle->IsOn()) << row;
        }
        HeartsSettings& game = GameplaySettingsManager::Instance()->GetSettings().GameSettings();
        EXPECT_TRUE(game.ConfirmCardSelection());
        EXPECT_TRUE(game.JackOfDiamonds());
        EXPECT_TRUE(game.ShootTheMoon());
        EXPECT_TRUE(game.SlowCardAnimation());
        ASSERT_TRUE(events.Click(f.world.FindObject("Canvas/Panels/SettingsPanel/Safe/Window/CloseButton")));

        MatchEndCounter ended;
        for (int frame = 0; frame < 60 * 60 * 120 && ended.results < 2; ++frame) {
            f.world.Frame(1.0 / 60.0);
        }
        EXPECT_EQ(ended.results, 2) << "on " << s.width() << "x" << s.height();
    }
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
