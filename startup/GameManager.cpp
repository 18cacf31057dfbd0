/*
 * Runs the game scene's opening steps, which depend on the launch count, and later swaps the scene
 * for another design. Start either asks for a rating or holds the clock for a panel, then applies
 * the remote card back on launch 1. ChangeDesign stores the choice before it loads the scene.
 */
#include "startup/GameManager.h"

#include "customization/ModificationsManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/LaunchCounter.h"
#include "persistence/LocalSingletonsRemover.h"
#include "startup/FirebaseInitializer.h"

#include <charconv>
#include <exception>
#include <string>

namespace hearts {

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    if (!isFirstLoad) {
        return;
    }
    isFirstLoad = false;
    engine::Clock& clock = GetWorld().GetClock();
    const int launch = LaunchCounter::LaunchCount();
    if (launch == 2) {
        clock.SetRate(1);
        if (onRequestRate.HasListeners()) {
            onRequestRate.Invoke();
        }
        // Launch 2 ends here, with no start panel and the clock running.
        return;
    }
    // Without a start panel to dismiss the clock is not held, or the match would never begin.
    if (onFirstLoad.HasListeners()) {
        clock.SetRate(0);
        engine::World* world = &GetWorld();
        // Captures the world and not this manager, so the continuation does not depend on the
        // manager still existing.
        onFirstLoad.Invoke([world] { world->GetClock().SetRate(1); });
    }
    if (launch == 1) {
        ApplyColorStyle();
    }
}

// The whole text must be a number: "12" gives 12, while "12a", " 3", "" and an overflowing value
// give 0. A minus sign is accepted, so "-1" gives -1.
int GameManager::ColorStyleFromText(std::string_view text) {
    int style = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), style);
    return ec == std::errc() && end == text.data() + text.size() ? style : 0;
}

void GameManager::ApplyColorStyle() {
    try {
        const int style = ColorStyleFromText(FirebaseInitializer::GetRemoteConfigValue("color_style", "0"));
        if (ModificationsManager* designs = ModificationsManager::Existing()) {
            designs->CardBackCollection().SetCurrent(style);
        }
    } catch (const std::exception&) {
        // a card-back style that cannot be applied leaves the current one
    }
}

void GameManager::ChangeDesign(GameDesign designs) {
    engine::World& world = GetWorld();
    std::string scene = GlobalSettingsManager::SceneName(designs);
    if (designs == GameDesign::None || !world.Scenes().Has(scene)) {
        engine::Log::error("No game scene named " + scene + "; the Mint design is loaded instead");
        designs = GameDesign::Mint;
        scene = GlobalSettingsManager::SceneName(designs);
    }
    GlobalSettingsManager::SetGameDesign(designs);
    // Clearing can remove this manager too, so the lines after it use only the locals world and
    // scene.
    if (LocalSingletonsRemover* remover = LocalSingletonsRemover::Instance()) {
        remover->Clear();
    }
    world.Scenes().LoadScene(scene);
}

void GameManager::QuitGame() {
    engine::Application::Quit();
}

} // namespace hearts
