#pragma once
// A game scene as the program builds it, on a chosen screen, with its own data folder, preferences
// and services. The launch count is set before the scene loads (0: as a run without start-up).

#include "common/TempFolder.h"
#include "core/GameServices.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintScene.h"
#include "scenes/OldScene.h"

#include <filesystem>
#include <memory>
#include <string>

namespace hearts::scenetest {

struct GameSceneFixture {
    test_support::TempFolder folder;
    engine::ScopedDataFolder data{folder.path()};
    engine::ScopedScreen screen;
    engine::ScopedPreferenceStore prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed;
    engine::World world;
    std::unique_ptr<engine::EventSystem> events;

    GameSceneFixture(const engine::Screen& s, bool autoplay, const std::string& scene = "Mint",
                     int launchCount = 0)
        : screen(s) {
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(std::filesystem::path(HEARTS_ASSET_DIR) / "sounds");
        LaunchCounter::SetLaunchCount(launchCount);
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        options.autoplay = autoplay;
        RegisterMintScene(world.Scenes(), options);
        RegisterOldScene(world.Scenes(), options);
        world.Scenes().LoadSceneNow(scene);
        events = std::make_unique<engine::EventSystem>(world);
    }
    ~GameSceneFixture() {
        events.reset();
        world.Teardown();
        installed.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(1.0 / 60.0);
        }
    }
    // Clicks the object at `path` as a finger would; true when the click landed on it.
    bool Tap(const std::string& path) {
        engine::Object* o = world.FindObject(path);
        return o && o->ActiveInHierarchy() && events->Click(*o);
    }
};

} // namespace hearts::scenetest
