// Frame times of a match on the game scene as the program builds it (phone preset), every frame
// updated and drawn: in a window when there is a display (run it under xvfb-run), else offscreen.
// - BM_MatchFrames/Hard: three Hard computer players, South played by the Hint control (the Hard
//   search as well), so every decision of the match is a Hard one.
// - BM_MatchFrames/Normal: the same with Normal players and South autoplayed as Normal, to compare.
// The second argument limits the frames (about 2.5 minutes of game time, three or four hands, so a run
// in a window stays short; 0 plays the whole match). Counters: frames, the median, 99th percentile and
// longest frame (ms), and the longest frame in which a decision was made (a seat's cards changed: a card
// played or the pass) with how many such frames went over the 60 Hz budget. The five longest frames are
// printed with what happened in them.
#include "core/Hand.h"
#include "core/Hearts.h"
#include "core/Player.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace hearts;

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

struct FrameRecord {
    double ms = 0;
    int index = 0;
    bool decided = false; // a seat's cards changed in this frame
    std::array<int, 4> cards{};
};

void BM_MatchFrames(benchmark::State& state) {
    const bool hard = state.range(0) == 1;
    const std::int64_t limit = state.range(1) > 0 ? state.range(1) : 60 * 60 * 40;
    for (auto _ : state) {
        const fs::path folder =
            fs::temp_directory_path() / ("hearts-frames-" + std::to_string(std::random_device{}()));
        engine::ScopedDataFolder data{folder};
        engine::ScopedScreen screen{engine::Screen::phonePreset()};
        engine::ScopedPreferenceStore prefs;
        PersistenceServices persistence;
        engine::Log::setEcho(false);
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        auto installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        GameplaySettingsManager::SetDifficulty(hard ? DifficultyLevel::Hard : DifficultyLevel::Normal);
        const char* display = std::getenv("DISPLAY");
        const bool window = display != nullptr && *display != '\0';
        auto platform = engine::SdlPlatform::Create({.offscreen = !window, .audio = false});
        if (!platform) {
            state.SkipWithError("no SDL platform");
            return;
        }
        engine::World world;
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        options.autoplay = true;
        options.autoplayWithHint = hard;
        RegisterMintScene(world.Scenes(), options);
        LaunchCounter::SetLaunchCount(2); // a second launch: no start panel over the table
        world.Scenes().LoadSceneNow("Mint");
        int ended = 0;
        const auto won =
            Hearts::gameWinEvent.Add([&](std::shared_ptr<HeartsData>, Hearts::Continuation) { ++ended; });
        const auto lost =
            Hearts::gameLoseEvent.Add([&](std::shared_ptr<HeartsData>, Hearts::Continuation) { ++ended; });
        std::array<Player*, 4> seats{};
        const std::array<const char*, 4> names{"Canvas/Seats/South", "Canvas/Seats/West",
                                               "Canvas/Seats/North", "Canvas/Seats/East"};
        for (std::size_t i = 0; i < seats.size(); ++i) {
            seats[i] = world.FindObject(names[i])->GetComponent<Player>();
        }
        auto cards = [&] {
            std::array<int, 4> n{};
            for (std::size_t i = 0; i < seats.size(); ++i) {
                n[i] = seats[i] && seats[i]->hand ? seats[i]->hand->Size() : 0;
            }
            return n;
        };
        std::vector<FrameRecord> frames;
        std::array<int, 4> before = cards();
        for (int f = 0; f < limit && ended == 0; ++f) {
            const auto start = std::chrono::steady_clock::now();
            platform->PollEvents(world);
            world.Update(1.0 / 60.0);
            platform->Render(world);
            world.EndFrame();
            const auto end = std::chrono::steady_clock::now();
            const std::array<int, 4> after = cards();
            frames.push_back(
                {std::chrono::duration<double, std::milli>(end - start).count(), f, after != before, after});
            before = after;
        }
        Hearts::gameWinEvent.Remove(won);
        Hearts::gameLoseEvent.Remove(lost);
        world.Teardown();
        installed.reset();
        GameplaySettingsManager::ClearDifficultyOverride();
        fs::remove_all(folder);

        std::vector<double> ms;
        double decidedMax = 0;
        int decidedOver = 0;
        for (const FrameRecord& r : frames) {
            ms.push_back(r.ms);
            if (r.decided) {
                decidedMax = std::max(decidedMax, r.ms);
                decidedOver += r.ms > kBudgetMs ? 1 : 0;
            }
        }
        std::sort(ms.begin(), ms.end());
        auto at = [&](double q) {
            return ms.empty() ? 0 : ms[static_cast<std::size_t>(q * (ms.size() - 1))];
        };
        state.counters["matches"] = ended;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = at(1.0);
        state.counters["decision_max_ms"] = decidedMax;
        state.counters["decision_over_budget"] = decidedOver;
        std::vector<FrameRecord> longest = frames;
        std::sort(longest.begin(), longest.end(),
                  [](const FrameRecord& a, const FrameRecord& b) { return a.ms > b.ms; });
        longest.resize(std::min<std::size_t>(longest.size(), 5));
        for (const FrameRecord& r : longest) {
            std::fprintf(stderr, "%s: frame %d took %.1f ms%s; cards held S W N E: %d %d %d %d\n",
                         hard ? "Hard" : "Normal", r.index, r.ms,
                         r.decided ? " (a decision's cards moved)" : "", r.cards[0], r.cards[1], r.cards[2],
                         r.cards[3]);
        }
    }
}
BENCHMARK(BM_MatchFrames)
    ->Args({1, 9000})
    ->Args({0, 9000})
    ->ArgNames({"hard", "frames"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
