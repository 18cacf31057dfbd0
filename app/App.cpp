#include "app/App.h"

#include "app/DataFolderClaim.h"
#include "app/MatchReporter.h"
#include "core/SessionLogger.h"
#include "engine/AppInfo.h"
#include "engine/Application.h"
#include "engine/CoarseClock.h"
#include "engine/DataFolder.h"
#include "engine/Desktop.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/RecordingDesktop.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/SdlDesktop.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/GlobalSettingsManager.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintScene.h"
#include "scenes/OldScene.h"
#include "scenes/SplashScene.h"
#include "scenes/WidgetsDemo.h"
#include "startup/LocalServiceClients.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hearts {

namespace {

// Keeps the preference store on disk: at most once a second of wall time, and only when something
// changed (each save is a synced atomic replace). Pause and quit save at once, so a kill loses at most
// the last second's changes and a clean stop loses nothing.
class PrefsFlusher : public engine::Component {
public:
    // Idle while nothing waits to be saved; else due when the second since the last save is up.
    engine::FrameWake NextFrameWake() const override {
        if (!engine::PreferenceStore::active().HasUnsavedChanges()) {
            return engine::FrameWake::Idle();
        }
        const std::chrono::duration<double> left =
            lastSave_ + std::chrono::seconds(1) - engine::CoarseClock::now();
        if (left.count() <= 0) {
            return engine::FrameWake::EveryFrame();
        }
        return engine::FrameWake::AtRealTime(GetWorld().GetClock().RealTime() + left.count());
    }

protected:
    void Awake() override {
        engine::Application::OnPause().Add(this, [](bool paused) {
            if (paused) {
                engine::PreferenceStore::active().Save();
            }
        });
    }
    void LateUpdate() override {
        if (!engine::PreferenceStore::active().HasUnsavedChanges()) {
            return;
        }
        auto now = engine::CoarseClock::now();
        if (now - lastSave_ >= std::chrono::seconds(1)) {
            engine::PreferenceStore::active().Save();
            lastSave_ = now;
        }
    }
    void OnDestroy() override { engine::PreferenceStore::active().Save(); }

private:
    engine::CoarseClock::time_point lastSave_{};
};

// Runs `action` when the scope is left, on every road out (early returns included).
template <class Action>
class AtScopeExit {
public:
    explicit AtScopeExit(Action action) : action_(std::move(action)) {}
    ~AtScopeExit() { action_(); }
    AtScopeExit(const AtScopeExit&) = delete;
    AtScopeExit& operator=(const AtScopeExit&) = delete;

private:
    Action action_;
};

} // namespace

int App::Run() {
    using namespace engine;
    Application::Reset();
    DataFolder::setAppName("hearts"); // the folder's name under the user's data folder
    // Every global this run installs is put back by a guard, whichever way the run ends.
    ScopedDataFolder dataFolder(options_.dataDir);
    // Nothing could be saved without the data folder: say so and stop rather than play on.
    const std::unique_ptr<DataFolderLock> folderLock =
        DataFolderClaim::Claim(DataFolder::path(), !options_.headless);
    if (!folderLock) {
        return 1;
    }
    Log::setEcho(!options_.headless);
    Log::openFile(DataFolder::file("debug.log"));
    DataFolderClaim::Tidy(DataFolder::path());
    AppInfo::setVersion(HEARTS_VERSION);
    if (options_.seed) {
        Random::seed(*options_.seed);
    } else {
        Random::seed(Random::seedFromEntropy());
    }
    Log::info("hearts " + std::string(HEARTS_VERSION) + " starting; data folder " +
              DataFolder::path().string() + ", random seed " + std::to_string(Random::currentSeed()));

    std::optional<ScopedScreen> screen;
    if (options_.preset == ScreenPreset::Phone) {
        screen.emplace(Screen::phonePreset());
    } else if (options_.preset == ScreenPreset::Tablet) {
        screen.emplace(Screen::tabletPreset());
    } else if (options_.preset == ScreenPreset::PhoneNotch) {
        screen.emplace(Screen::phoneNotchPreset());
    }

    PreferenceStore prefs(DataFolder::file("prefs.json"));
    ScopedPreferenceStore activePrefs(prefs);
    // The session log goes to its file line by line as the game writes it.
    if (!options_.sessionLog.empty() && !SessionLogger::StreamTo(options_.sessionLog)) {
        Log::error("cannot write the session log to " + options_.sessionLog);
        return 1;
    }
    // The session log and the preferences reach the disk on every road out, after the world and the
    // services installed below have gone. True when everything was written.
    bool finished = false;
    auto finish = [&] {
        finished = true;
        bool written = true;
        if (!SessionLogger::StopStreaming()) {
            Log::error("could not write the session log to " + options_.sessionLog);
            written = false;
        }
        prefs.Save();
        Log::info("hearts stopped");
        return written;
    };
    AtScopeExit finishOnEarlyReturn([&] {
        if (!finished) {
            finish();
        }
    });

    AtScopeExit clearDifficulty([] { GameplaySettingsManager::ClearDifficultyOverride(); });
    if (!options_.difficulty.empty()) {
        GameplaySettingsManager::SetDifficulty(options_.difficulty == "easy"   ? DifficultyLevel::Easy
                                               : options_.difficulty == "hard" ? DifficultyLevel::Hard
                                                                               : DifficultyLevel::Normal);
    }
    if (!options_.design.empty()) {
        GlobalSettingsManager::SetGameDesign(options_.design == "old" ? GameDesign::Old : GameDesign::Mint);
    }
    auto fileOr = [](const std::string& option, const char* name) {
        return option.empty() ? DataFolder::file(name) : std::filesystem::path(option);
    };
    LocalServiceClients clients({DataFolder::file("events.jsonl"),
                                 fileOr(options_.remoteConfig, "remote-config.json"),
                                 fileOr(options_.attribution, "attribution.json")});
    auto installedClients = clients.Install();
    SingletonBase::ResetStaticState();
    PersistenceServices persistence;
    auto installed = persistence.Install();
    SoundManager::SetDefaultClipsFolder(std::filesystem::path(HEARTS_ASSET_DIR) / "sounds");
    MatchReporter reporter(options_.headless ? stdout : nullptr);

    std::unique_ptr<Platform> platform;
    if (options_.headless && options_.screenshot.empty()) {
        platform = std::make_unique<HeadlessPlatform>(1.0 / 60.0, options_.everyFrame);
    } else {
        // A window, or (headless with a screenshot) the same drawing offscreen.
        SdlPlatformOptions sdl;
        sdl.offscreen = options_.headless;
        sdl.useDisplay = !options_.headless && options_.preset == ScreenPreset::Display;
        sdl.audio = !options_.headless;
        sdl.title = "Hearts";
        sdl.drawing = options_.renderer == "software" ? DrawingPath::Software
                      : options_.renderer == "gpu"    ? DrawingPath::Gpu
                                                      : DrawingPath::Automatic;
        platform = SdlPlatform::Create(sdl);
        if (!platform) {
            Log::error(options_.headless ? "cannot draw offscreen for the screenshot"
                                         : "cannot open a window (is there a display? try --headless)");
            return 1;
        }
    }
    // Links, the clipboard, notifications and shared screenshots: the desktop's in a window; recorded
    // (and logged) headless, where a drawn frame can still be saved for a share.
    engine::ScopedSdlImageDecoder pictureDecoder;
    std::unique_ptr<IDesktop> desktop;
    if (!options_.headless) {
        desktop = std::make_unique<SdlDesktop>(*platform, "Hearts");
    } else {
        auto recorder = std::make_unique<RecordingDesktop>();
        recorder->screenshotWriter = [&platform](const std::filesystem::path& file) {
            return platform->SaveScreenshot(file);
        };
        desktop = std::move(recorder);
    }
    ScopedDesktop installedDesktop(desktop.get());
    int status = 0;
    {
        World world;
        MintSceneOptions mint;
        mint.assetDir = HEARTS_ASSET_DIR;
        mint.autoplay = options_.autoplay;
        mint.autoplayReadingPause = options_.headless ? 0.0f : 1.5f; // someone may be watching a window
        mint.autoplayWithHint = options_.autoplayHint;
        RegisterMintScene(world.Scenes(), mint);
        RegisterOldScene(world.Scenes(), mint);
        SplashSceneOptions splash;
        splash.assetDir = HEARTS_ASSET_DIR;
        RegisterSplashScene(world.Scenes(), splash);
        RegisterWidgetsDemoScene(world.Scenes());
        Object* keeper = world.CreateObject("App");
        world.DontDestroyOnLoad(keeper);
        keeper->AddComponent<PrefsFlusher>();
        keeper->AddComponent<LaunchCounter>(); // counts this launch on the first frame, once per process

        std::string first =
            options_.scene.empty() ? GlobalSettingsManager::SceneName(GameDesign::None) : options_.scene;
        if (!world.Scenes().Has(first)) {
            Log::error("no scene named " + first);
            return 1;
        }
        world.Scenes().LoadSceneNow(first);

        LoopLimits limits;
        limits.maxFrames = options_.frames;
        limits.maxGameSeconds = options_.seconds;
        if (options_.matches > 0) {
            limits.stop = [&] { return reporter.Finished() >= options_.matches; };
        }
        if (options_.headless && limits.maxFrames < 0 && limits.maxGameSeconds < 0 && options_.matches < 0) {
            limits.maxFrames = 1; // a headless run with nothing to wait for draws one frame and stops
        }
        std::int64_t skipped = 0;
        const std::int64_t frames = RunMainLoop(world, *platform, limits, skipped);
        Log::info(std::to_string(frames) + " frames, " + std::to_string(skipped) +
                  " of them quiet ones left out");
        if (!options_.screenshot.empty() && !platform->SaveScreenshot(options_.screenshot)) {
            status = 1;
        }
        world.Teardown();
    }
    installed.reset();
    installedClients.reset();
    if (!finish()) {
        status = 1;
    }
    return status;
}

} // namespace hearts
