// The designs in play, on the game scene as the program builds it (phone preset, autoplayed, drawn by
// the software renderer offscreen):
// - BM_SwitchFrontsMidHand: a pick of another set of card fronts in the middle of a hand, and the
//   frame that shows it (world update and drawing); every one of the 52 cards is re-faced within it.
// - BM_FrameMidHand: a frame of the same hand without a pick, to compare with.
// - BM_TryEveryDesign: every table skin, set of fronts and back picked in turn, each shown for two
//   seconds; resident memory at the start and at its highest, in MB.
#include "core/Card.h"
#include "core/Deck.h"
#include "core/Hand.h"
#include "core/Human.h"
#include "customization/ModificationsManager.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace hearts;

namespace {

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

struct Game {
    fs::path folder = fs::temp_directory_path() / ("hearts-bench-" + std::to_string(std::random_device{}()));
    engine::ScopedDataFolder data{folder};
    engine::ScopedScreen screen{engine::Screen::phonePreset()};
    engine::ScopedPreferenceStore prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed;
    std::unique_ptr<engine::SdlPlatform> platform;
    engine::World world;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Log::setEcho(false);
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        platform = engine::SdlPlatform::Create({.offscreen = true, .audio = false});
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        options.autoplay = true;
        RegisterMintScene(world.Scenes(), options);
        world.Scenes().LoadSceneNow("Mint");
        // Into a hand: South has played a card or two.
        Human* south = world.FindObject("Canvas/Seats/South")->GetComponent<Human>();
        for (int i = 0; i < 60 * 120 && !(south->hand->Size() > 0 && south->hand->Size() < 12); ++i) {
            Frame();
        }
    }
    ~Game() {
        world.Teardown();
        installed.reset();
        fs::remove_all(folder);
    }
    void Frame() {
        world.Frame(1.0 / 60);
        platform->Render(world);
    }
    ModificationsManager& Designs() { return *ModificationsManager::Existing(); }
    Deck& TheDeck() { return *world.FindObject("Canvas/Deck")->GetComponent<Deck>(); }
};

void BM_SwitchFrontsMidHand(benchmark::State& state) {
    Game game;
    auto& fronts = game.Designs().FrontsCardCollection();
    const int count = static_cast<int>(fronts.items.size());
    int next = 0, refaced = 0;
    for (auto _ : state) {
        next = (next + 1) % count;
        fronts.SetCurrent(fronts.items[static_cast<std::size_t>(next)].ID());
        game.Frame();
        state.PauseTiming();
        const engine::TexturePtr sheet =
            fronts.items[static_cast<std::size_t>(next)].GetTextures()->front().Sprite->texture;
        refaced = static_cast<int>(std::count_if(
            game.TheDeck().GetDefaultCards().begin(), game.TheDeck().GetDefaultCards().end(),
            [&](const CardRef& c) { return c->frontImg->sprite && c->frontImg->sprite->texture == sheet; }));
        state.ResumeTiming();
    }
    state.counters["cards_refaced"] = refaced;
}
BENCHMARK(BM_SwitchFrontsMidHand)->Unit(benchmark::kMillisecond);

// The same frame without a pick: what a frame mid-hand costs anyway.
void BM_FrameMidHand(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_FrameMidHand)->Unit(benchmark::kMillisecond);

void BM_TryEveryDesign(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        const double start = ResidentMb();
        double peak = start;
        auto show = [&] {
            for (int f = 0; f < 120; ++f) {
                game.Frame();
                peak = std::max(peak, ResidentMb());
            }
        };
        auto tryAll = [&](auto& collection) {
            for (auto& item : collection.items) {
                collection.SetCurrent(item.ID());
                show();
            }
        };
        tryAll(game.Designs().TableCollection());
        tryAll(game.Designs().FrontsCardCollection());
        tryAll(game.Designs().CardBackCollection());
        tryAll(game.Designs().TableCollection());
        tryAll(game.Designs().FrontsCardCollection());
        state.counters["rss_start_MB"] = start;
        state.counters["rss_peak_MB"] = peak;
        state.counters["rss_growth_MB"] = peak - start;
    }
}
BENCHMARK(BM_TryEveryDesign)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
