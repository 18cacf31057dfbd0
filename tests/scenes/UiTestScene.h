#pragma once
// A headless game screen for the panel tests: the game's table (BuildTable on the Mint layout, without
// pictures; South a Human, optionally the match controller), the settings, save and sound services,
// and the panels exactly as the game scene builds them (BuildMintPanels), on a phone-sized screen.
// Input goes through the EventSystem.
//
// The scene is registered as "Mint" and loaded with the scene manager, so the restart control (which
// reloads the active scene) works as in the game. Restart() is a restart of the program: the world is
// torn down (the save file is written), the preference store is saved and read again, and the scene is
// built anew.

#include "common/TempFolder.h"
#include "core/Bot.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "core/GameServices.h"
#include "core/Hand.h"
#include "core/Hearts.h"
#include "core/Human.h"
#include "core/MarksPanelUIController.h"
#include "core/PlayingCardAreaHandler.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/PersistenceServices.h"
#include "persistence/SaveManager.h"
#include "persistence/Singleton.h"
#include "persistence/SoundManager.h"
#include "scenes/MintPanels.h"
#include "scenes/MintScene.h"
#include "scenes/TableBuilder.h"
#include "ui/UIManager.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace hearts::uitest {

using test_support::TempFolder;

struct RecordingAnalytics : IAnalytics {
    std::vector<std::string> events;
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& e : events) {
            n += e == name ? 1 : 0;
        }
        return n;
    }
};

struct UiSceneOptions {
    bool withController = true; // false: no match runs; tests raise the match's events themselves
    engine::Screen screen = engine::Screen::phonePreset();
    MintLayout layout = MintLayout::Phone;
};

class UiScene {
public:
    static constexpr double kStep = 1.0 / 30.0;

    explicit UiScene(UiSceneOptions options = {}) : options_(options), screen_(options.screen) {
        engine::Log::setEcho(false);
        Start();
    }
    ~UiScene() { Stop(); }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    // --- what the scene holds
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::ScopedPreferenceStore> prefs;
    Hearts* hearts = nullptr;
    Human* human = nullptr;
    std::array<Player*, kSeatCount> players{};
    MintPanels panels;
    RecordingAnalytics analytics;

    UIManager& Manager() const { return *panels.uiManager; }
    engine::Object* Find(std::string_view path) const { return world->FindObject(path); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame(kStep);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kStep) + 1); }
    // Frames until `done`, at most `maxSeconds` of game time; `each` runs before every frame.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 120,
                  const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (done()) {
                return true;
            }
            if (each) {
                each();
            }
            world->Frame(kStep);
        }
        return done();
    }

    // A tap on the centre of `o` through the event system: true when it landed on `o`.
    bool Tap(const engine::Object* o) { return o && events->Click(*o); }
    bool Tap(const engine::Component* c) { return c && Tap(&c->GetObject()); }

    // Plays South as a person would: three cards and the pass button when asked to pass, the first
    // legal card when asked to play.
    void PlaySouth() {
        if (!human || !human->IsSelectingAllowed() || human->isCardsSubmited) {
            return;
        }
        if (human->CurrentAction() == Human::ActionType::Passing) {
            for (int i = 0; human->selectedCards.size() < 3 && i < human->hand->Size(); ++i) {
                human->OnCardClicked(human->hand->Get(i));
            }
            if (auto* p = Manager().selectThreeCardsPanel.Get(); p && p->passButton) {
                Tap(p->passButton.Get());
            }
        } else if (human->CurrentAction() == Human::ActionType::Playing && !human->legalCards.empty()) {
            human->OnCardClicked(human->legalCards.front().Get());
        }
    }

    // A restart of the program on the same data folder.
    void Restart() {
        Stop();
        Start();
    }

    std::filesystem::path DataPath(const std::string& name) const { return folder_.path() / name; }

private:
    void Start() {
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
        Hearts::isReloaded = false;
        prefs = std::make_unique<engine::ScopedPreferenceStore>(folder_.path() / "prefs.json");
        installed_ = persistence_.Install();
        analyticsInstalled_ =
            std::make_unique<ScopedGameServices>(ScopedGameServices::Set{.analytics = &analytics});
        world = std::make_unique<engine::World>();
        events = std::make_unique<engine::EventSystem>(*world);
        world->Scenes().Register("Mint", [this](engine::World& w) { Build(w); });
        world->Scenes().LoadSceneNow("Mint");
        Frames(2); // first frames: the canvas fits the screen, the safe areas and layouts are applied
    }

    void Stop() {
        if (!world) {
            return;
        }
        world->Teardown();
        events.reset();
        world.reset();
        analyticsInstalled_.reset();
        installed_.reset();
        if (prefs) {
            prefs->store().Save();
        }
        prefs.reset();
        engine::Application::Reset();
        SingletonBase::ResetStaticState();
    }

    void Build(engine::World& w) {
        hearts = nullptr;
        human = nullptr;
        engine::Object* services = w.CreateObject("Services");
        services->AddComponent<SaveManager>();
        services->AddComponent<GameplaySettingsManager>();
        services->AddComponent<SoundManager>();

        // The game's own table, on the layout under test, without pictures.
        Table table = BuildTable(w, MintTableLayout(options_.layout), TableLook{});
        players = table.players;
        human = table.human;
        if (options_.withController) {
            hearts = AddMatchController(w, table);
        }
        engine::Object* canvasObject = table.canvasObject;

        MintPanelsInput input;
        input.canvas = canvasObject;
        input.layout = options_.layout;
        input.players = players;
        input.hearts = hearts;
        input.human = human;
        panels = BuildMintPanels(w, input);
    }

    UiSceneOptions options_;
    TempFolder folder_;
    engine::ScopedDataFolder dataFolder_{folder_.path()};
    engine::ScopedScreen screen_;
    PersistenceServices persistence_;
    std::unique_ptr<ScopedGameServices> installed_;
    std::unique_ptr<ScopedGameServices> analyticsInstalled_;
};

} // namespace hearts::uitest
