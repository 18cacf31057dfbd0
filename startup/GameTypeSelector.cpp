/*
 * Settles which design a player gets and moves from the start-up scene to that design's game
 * scene. A stored design goes straight to SetCurrentDesign; otherwise attribution data, a failure
 * or a timeout leads to one of two deciding tasks, which wait for the remote settings and store
 * the user type first. Both routes meet in LoadScene, which waits for the services, stores the
 * design, logs the start and begins the load. The handles conversionWait_ and sceneLoad_ show
 * which stage is running.
 */
#include "startup/GameTypeSelector.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "startup/AppsflyerController.h"
#include "startup/EssentialServicesLoader.h"
#include "startup/FirebaseInitializer.h"
#include "startup/GameEventsLogger.h"
#include "startup/TargerDataConversion.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace hearts {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The value of `key`; throws when it is missing or empty.
const std::string& Required(const ConversionData& data, std::string_view key) {
    // The map's transparent comparator allows the lookup by string_view without building a string.
    auto it = data.find(key);
    if (it == data.end() || it->second.empty()) {
        throw std::invalid_argument("no " + std::string(key) + " in the attribution data");
    }
    return it->second;
}

} // namespace

void GameTypeSelector::Awake() {
    if (EssentialServicesLoader* loader = servicesLoader.Get()) {
        // The task runs on the loader, so its callback holds a checked reference and does nothing
        // once this selector is gone.
        engine::Ref<GameTypeSelector> self(this);
        loader->StartTask(loader->InitServices([self] {
            if (GameTypeSelector* s = self.Get()) {
                s->isServicesLoaded = true;
            }
        }));
    } else {
        engine::Log::error("GameTypeSelector: no services loader; the services are not started");
        // Counted as loaded, or LoadScene would wait forever.
        isServicesLoaded = true;
    }
}

void GameTypeSelector::Start() {
    Init();
}

void GameTypeSelector::Update() {
    // Past the attribution wait, which counts seconds, start-up waits only on what is at hand (the
    // services' stored answers, the scene being built): the next frame need not wait for the frame
    // rate.
    if (!conversionWait_.IsRunning()) {
        engine::Application::HurryNextFrame();
    }
}

void GameTypeSelector::OnDestroy() {
    Unbind();
}

void GameTypeSelector::Init() {
    const GameDesign stored = GlobalSettingsManager::GameDesign();
    if (stored != GameDesign::None) {
        SetCurrentDesign(stored);
        return;
    }
    if (conversionWait_.IsRunning()) {
        return;
    }
    // Listening starts before the timer, so an outcome can arrive at any point of the wait.
    Bind();
    conversionWait_ = StartTask(WaitForConversion());
}

void GameTypeSelector::Bind() {
    AppsflyerController* attribution = AppsflyerController::Instance();
    if (!attribution || bound_) {
        return;
    }
    attribution->onConversionDataSuccessEvent.Add(
        this, [this](const ConversionData& data) { OnConversionSuccess(data); });
    attribution->onConversionDataFailedEvent.Add(this, [this] { OnConversionFailed(); });
    // Stays false when there is no controller; the timer alone then ends the wait.
    bound_ = true;
}

void GameTypeSelector::Unbind() {
    if (!bound_) {
        return;
    }
    bound_ = false;
    // The controller may already be gone, for instance at shutdown; then there is nothing to
    // detach from.
    if (AppsflyerController* attribution = AppsflyerController::Existing()) {
        attribution->onConversionDataSuccessEvent.RemoveOwner(this);
        attribution->onConversionDataFailedEvent.RemoveOwner(this);
    }
}

engine::Task GameTypeSelector::WaitForConversion() {
    co_await engine::WaitSeconds(conversionWaitTimer);
    OnConversionFailed();
}

void GameTypeSelector::StopConversionWaiter() {
    // Forget the handle first: the wait may be the task calling this.
    engine::TaskHandle wait = conversionWait_;
    // An empty handle also makes Update hurry the frames again.
    conversionWait_ = {};
    wait.Stop();
    Unbind();
}

void GameTypeSelector::OnConversionFailed() {
    // Ends the timer and the listening before deciding, so a later attribution answer cannot start
    // a second decision.
    StopConversionWaiter();
    StartTask(DecideOrganic());
}

void GameTypeSelector::OnConversionSuccess(const ConversionData& data) {
    try {
        StopConversionWaiter();
        // The task takes its own copy of the data, because it goes on after this call has
        // returned.
        StartTask(DecideWithData(data));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Conversion error: ") + e.what());
    }
}

engine::Task GameTypeSelector::DecideOrganic() {
    // A missing service counts as ready, and a failed fetch also sets the flag, so neither blocks
    // start-up; the reads then give their defaults.
    engine::WaitAwaiter loaded = engine::WaitUntil([] {
        FirebaseInitializer* remote = FirebaseInitializer::Existing();
        return !remote || remote->IsRemoteConfigLoaded();
    });
    co_await loaded;
    // Stored before the design is set, because LoadScene puts the user type into the start event.
    GlobalSettingsManager::SetUserType(UserType::Organic);
    SetCurrentDesign(SelectNewSceneDesign());
}

engine::Task GameTypeSelector::DecideWithData(ConversionData data) {
    engine::WaitAwaiter loaded = engine::WaitUntil([] {
        FirebaseInitializer* remote = FirebaseInitializer::Existing();
        return !remote || remote->IsRemoteConfigLoaded();
    });
    co_await loaded;
    // Both keys must be present even where the target test compares only one of them. Without them
    // the install counts as non-target.
    const bool bothKeys =
        data.count(CONVERSIONDATA_KEY_MEDIASOURCE) > 0 && data.count(CONVERSIONDATA_KEY_AFSITE) > 0;
    if (bothKeys && IsTargetConversion(data)) {
        GlobalSettingsManager::SetUserType(UserType::NonOrganicTarget);
        SetCurrentDesign(GameDesign::Old);
    } else {
        GlobalSettingsManager::SetUserType(UserType::NonOrganicNonTarget);
        SetCurrentDesign(SelectNewSceneDesign());
    }
}

// "any" in a list matches every value. With "any" in both lists the result is true at once; with
// "any" only among the media sources the site id decides; otherwise the media source alone decides
// and the sites are not consulted. A missing list or value that is needed, or unreadable settings,
// throws and ends as false.
bool GameTypeSelector::IsTargetConversion(const ConversionData& data) {
    try {
        const TargerDataConversion target = TargerDataConversion::Parse(
            FirebaseInitializer::GetRemoteConfigValue(TARGET_CONVERSION_FB_CONFIG_KEY, ""));
        if (!target.MediaSources) {
            throw std::invalid_argument("no media_sources list");
        }
        const bool anyMedia = Contains(*target.MediaSources, ANY_VALUE_ID);
        const bool anySite = target.AfSites && Contains(*target.AfSites, ANY_VALUE_ID);
        if (anyMedia && anySite) {
            return true;
        }
        if (anyMedia) {
            if (!target.AfSites) {
                throw std::invalid_argument("no af_sites list");
            }
            return Contains(*target.AfSites, Required(data, CONVERSIONDATA_KEY_AFSITE));
        }
        return Contains(*target.MediaSources, Required(data, CONVERSIONDATA_KEY_MEDIASOURCE));
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("Can`t check Is target conversion Error: ") + e.what());
        return false;
    }
}

GameDesign GameTypeSelector::SelectNewSceneDesign() {
    // "Mint" is the scene name used when the remote setting is absent or empty.
    return GlobalSettingsManager::GetDesignBySceneName(
        FirebaseInitializer::GetRemoteConfigValue("new_user_organic_scene", "Mint"));
}

void GameTypeSelector::SetCurrentDesign(GameDesign type) {
    StartTask(LoadScene(type));
}

engine::Task GameTypeSelector::LoadScene(GameDesign type) {
    engine::WaitAwaiter ready = engine::WaitUntil([this] { return isServicesLoaded; });
    // Awaits only when needed, so with the services ready the load starts without giving up a
    // frame.
    if (!isServicesLoaded) {
        co_await ready;
    }
    engine::SceneManager& scenes = GetWorld().Scenes();
    std::string scene = GlobalSettingsManager::SceneName(type);
    if (type == GameDesign::None || !scenes.Has(scene)) {
        engine::Log::error("No game scene named " + scene + "; the Mint design is loaded instead");
        type = GameDesign::Mint;
        scene = GlobalSettingsManager::SceneName(type);
    }
    // Stored after the fallback, so the event and the next launch see the design that is really
    // loaded.
    GlobalSettingsManager::SetGameDesign(type);
    // A second request during a load still stores its design, but neither logs another start nor
    // loads another scene.
    if (sceneLoad_.IsRunning()) {
        co_return;
    }
    GameEventsLogger::LogEvent(GameEventsLogger::GameStartedEvent(GlobalSettingsManager::UserType(),
                                                                  GlobalSettingsManager::GameDesign()));
    sceneLoad_ = StartTask(LoadSceneAsync(scene));
}

engine::Task GameTypeSelector::LoadSceneAsync(std::string sceneName) {
    std::shared_ptr<engine::SceneLoad> load = GetWorld().Scenes().LoadSceneAsync(sceneName);
    // The condition shares ownership of the load, so isDone stays readable while waiting. A null
    // load counts as finished.
    engine::WaitAwaiter done = engine::WaitUntil([load] { return !load || load->isDone; });
    co_await done;
    // Releases the guard that LoadScene checks, so a later request can load again.
    sceneLoad_ = {};
}

} // namespace hearts
