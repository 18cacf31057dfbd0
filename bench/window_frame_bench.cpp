// Cost of a frame of the game in a real window: the Mint table at the phone preset, drawn through
// SDL's own video driver (X11; under Xvfb when there is no screen: see tools/measure.sh), from the
// world's update to the picture shown. Each iteration is one frame, timed as the CPU time of the whole
// process (a GL driver's drawing threads included), for four moments of a match:
//   idle     the table waits for South, nothing moves
//   moving   South and the computer players play their cards (autoplay)
//   dealing  the cards fly to the seats
//   passing  the pass panel, the chosen cards leaving and the received ones arriving
// with our software drawing and with SDL's GPU renderer (on a machine without a GPU that is Mesa's
// software rasteriser: what the game avoids). "shown" counts the frames sent to the window.
#include "core/Round.h"
#include "core/SessionLogger.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/ListenerGroup.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintScene.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace hearts;

namespace {

enum class Moment { Idle, Moving, Dealing, Passing };

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game as the program runs it in a window, with a data folder of its own.
struct WindowGame : engine::Trackable {
    fs::path folder = fs::temp_directory_path() / ("hearts-bench-" + std::to_string(std::random_device{}()));
    engine::ScopedDataFolder data{(fs::create_directories(folder), folder)};
    engine::ScopedScreen screen{engine::Screen::phonePreset()};
    engine::ScopedPreferenceStore prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed;
    std::unique_ptr<engine::SdlPlatform> platform;
    engine::World world;
    std::size_t logSeen = 0;
    Moment moment = Moment::Dealing; // what the match is doing, from its log and events
    engine::ListenerGroup listeners{this};

    WindowGame(engine::DrawingPath drawing, bool autoplay) {
        engine::Application::Reset();
        engine::Random::seed(1);
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(fs::path(HEARTS_ASSET_DIR) / "sounds");
        platform = engine::SdlPlatform::Create({.audio = false, .title = "Hearts bench", .drawing = drawing});
        if (!platform) {
            return;
        }
        RegisterMintScene(world.Scenes(), {.assetDir = HEARTS_ASSET_DIR, .autoplay = autoplay});
        world.Scenes().LoadSceneNow("Mint");
        logSeen = SessionLogger::GetLog().size();
        // The dealt hands are logged only after the pass, in the frame the first trick starts, so
        // the log cannot tell when passing begins: the deal's own event does.
        listeners.Add(hearts::Round::handDealtEvent, [this](int, int) { moment = Moment::Passing; });
    }
    ~WindowGame() {
        world.Teardown();
        platform.reset();
        installed.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Frame() {
        platform->PollEvents(world);
        world.Update(1.0 / 60.0);
        platform->Render(world);
        world.EndFrame();
        // A hand starts with its deal, the pass follows (see the constructor), then the tricks.
        const std::string& log = SessionLogger::GetLog();
        if (logSeen > log.size()) {
            logSeen = 0; // the kept log was trimmed
        }
        for (std::size_t at = log.find('[', logSeen); at != std::string::npos; at = log.find('[', at + 1)) {
            auto before = [&](std::string_view word) {
                return at >= word.size() && log.compare(at - word.size(), word.size(), word) == 0;
            };
            if (log.compare(at, 7, "[ROUND-") == 0) {
                moment = Moment::Dealing;
            } else if (before("\nT:")) {
                moment = Moment::Moving;
            }
        }
        logSeen = log.size();
    }
};

void BM_WindowFrame(benchmark::State& state, Moment wanted, engine::DrawingPath drawing) {
    WindowGame game(drawing, wanted != Moment::Idle);
    if (!game.platform) {
        state.SkipWithError("no window could be opened (no display? run under xvfb-run)");
        return;
    }
    if (wanted == Moment::Idle) {
        // Dealt, the pass panel shown and settled: the table waits for South's choice.
        for (int i = 0; i < 60 * 8; ++i) {
            game.Frame();
        }
    }
    const std::int64_t shownBefore = game.platform->Presents();
    for (auto _ : state) {
        for (int guard = 0; wanted != Moment::Idle && game.moment != wanted && guard < 60 * 600; ++guard) {
            game.Frame();
        }
        const double start = ProcessSeconds();
        game.Frame();
        state.SetIterationTime(ProcessSeconds() - start);
    }
    state.counters["shown"] = benchmark::Counter(static_cast<double>(game.platform->Presents() - shownBefore),
                                                 benchmark::Counter::kAvgIterations);
    state.SetLabel(game.platform->DrawsInSoftware() ? "software" : "gpu");
}

using engine::DrawingPath;
#define HEARTS_WINDOW_CASE(name, moment, drawing, frames)                                                    \
    BENCHMARK_CAPTURE(BM_WindowFrame, name, Moment::moment, DrawingPath::drawing)                            \
        ->UseManualTime()                                                                                    \
        ->Iterations(frames)                                                                                 \
        ->Unit(benchmark::kMillisecond)
HEARTS_WINDOW_CASE(idle_software, Idle, Software, 300);
HEARTS_WINDOW_CASE(moving_software, Moving, Software, 600);
HEARTS_WINDOW_CASE(dealing_software, Dealing, Software, 60);
HEARTS_WINDOW_CASE(passing_software, Passing, Software, 200);
HEARTS_WINDOW_CASE(idle_gpu, Idle, Gpu, 300);
HEARTS_WINDOW_CASE(moving_gpu, Moving, Gpu, 600);
HEARTS_WINDOW_CASE(dealing_gpu, Dealing, Gpu, 60);
HEARTS_WINDOW_CASE(passing_gpu, Passing, Gpu, 200);

} // namespace
