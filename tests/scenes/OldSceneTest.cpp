// The Old design's game scene as a player meets it: whole matches played through its screen on phones
// and tablets with every switch of the settings on, and a match saved in Mint going on in Old.

#include "GameSceneFixture.h"
#include "MatchEndCounter.h"

#include "core/Hearts.h"
#include "engine/Toggle.h"
#include "persistence/GameplaySettingsManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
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
