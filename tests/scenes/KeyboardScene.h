#pragma once
// A game scene ("Mint" unless told otherwise) as the program runs it on a desktop: the window's
// platform (offscreen) polls real SDL key and text events into the scene's event system every frame,
// and draws it. A second launch unless told otherwise, so no start panel covers the table; its rate
// prompt is declined from the keyboard.

#include "scenes/MintScene.h"
#include "scenes/OldScene.h"

#include "common/TempFolder.h"
#include "core/Hand.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/LaunchCounter.h"
#include "persistence/PersistenceServices.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace hearts::scenetest {

// How the scene starts.
struct KeyboardStart {
    std::string scene = "Mint";
    int launch = 2;                // 1: the start panel shows; 2: the rate prompt does
    bool declineRatePrompt = true; // on a second launch
    std::function<void()> setUp;   // before the scene loads (stored settings)
};

struct KeyboardScene {
    test_support::TempFolder folder;
    engine::ScopedDataFolder data{folder.path()};
    engine::ScopedScreen screen;
    engine::ScopedPreferenceStore prefs;
    PersistenceServices persistence;
    std::unique_ptr<ScopedGameServices> installed;
    std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create({.offscreen = true});
    engine::World world;

    explicit KeyboardScene(const engine::Screen& s = engine::Screen::phonePreset(),
                           const KeyboardStart& start = {})
        : screen(s) {
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        installed = persistence.Install();
        SoundManager::SetDefaultClipsFolder(std::filesystem::path(HEARTS_ASSET_DIR) / "sounds");
        MintSceneOptions options;
        options.assetDir = HEARTS_ASSET_DIR;
        RegisterMintScene(world.Scenes(), options);
        RegisterOldScene(world.Scenes(), options);
        LaunchCounter::SetLaunchCount(start.launch);
        if (start.setUp) {
            start.setUp();
        }
        world.Scenes().LoadSceneNow(start.scene);
        if (platform && start.launch == 2 && start.declineRatePrompt) {
            Frames(2);
            EXPECT_TRUE(TabTo("RatePanel/Safe/Window/NotNowButton"));
            Key(SDLK_RETURN);
            Frame();
            EXPECT_FALSE(world.FindObject("Canvas/Panels/RatePanel")->ActiveInHierarchy());
        }
    }
    ~KeyboardScene() {
        world.Teardown();
        installed.reset();
    }

    // One frame as the main loop runs it: input, update, drawing.
    void Frame() {
        platform->PollEvents(world);
        world.Frame(1.0 / 60.0);
        platform->Render(world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int max = 60 * 60) {
        for (int i = 0; i < max && !done(); ++i) {
            Frame();
        }
        return done();
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    engine::Object* Focused() {
        engine::EventSystem* events = platform->Events();
        engine::Selectable* s = events ? events->Focused() : nullptr;
        return s ? &s->GetObject() : nullptr;
    }
    // Tab until the object whose path ends in `path` has the focus (at most one round of the
    // screen's controls).
    bool TabTo(const std::string& path) {
        for (int i = 0; i < 40; ++i) {
            Key(SDLK_TAB);
            Frame();
            const std::string focused = Focused() ? Focused()->Path() : std::string();
            if (focused.size() >= path.size() && focused.ends_with(path)) {
                return true;
            }
        }
        return false;
    }
    Hearts* Match() {
        engine::Object* o = world.FindObject("Canvas/Hearts");
        return o ? o->GetComponent<Hearts>() : nullptr;
    }
    Human* South() {
        engine::Object* o = world.FindObject("Canvas/Seats/South");
        return o ? o->GetComponent<Human>() : nullptr;
    }
};

} // namespace hearts::scenetest
