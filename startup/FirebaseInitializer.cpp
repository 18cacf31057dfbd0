/*
 * Brings up the analytics client in fixed steps: dependency check, remote config fetch,
 * activation, then the initialised flag. Init starts Run as a task; Run waits for the check and
 * hands over to InitRemoteConfig, which starts a second task that calls back once activation is
 * complete. Both tasks wait by testing a condition, while Update polls the client.
 */
#include "startup/FirebaseInitializer.h"

#include "engine/Log.h"
#include "startup/ServiceClients.h"

#include <exception>
#include <memory>

namespace hearts {

namespace {

const char* StatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        break;
    }
    return "UnavailableOther";
}

} // namespace

void FirebaseInitializer::Init() {
    StartTask(Run());
}

void FirebaseInitializer::Update() {
    ServiceClients::Analytics().Poll();
}

engine::FrameWake FirebaseInitializer::NextFrameWake() const {
    return ServiceClients::Analytics().HasPendingCallbacks() ? engine::FrameWake::EveryFrame()
                                                             : engine::FrameWake::Idle();
}

std::string FirebaseInitializer::GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) {
    std::string value = ServiceClients::Analytics().GetRemoteConfigValue(key);
    // An empty string counts as no value, so a key that is set to empty also yields the default.
    return value.empty() ? std::string(defaultValue) : value;
}

engine::Task FirebaseInitializer::Run() {
    // Shared with the client's callback, so the flag outlives this task if the answer comes after
    // the task has ended.
    auto checked = std::make_shared<bool>(false);
    try {
        ServiceClients::Analytics().CheckAndFixDependencies([checked](DependencyStatus status) {
            // An unavailable dependency is logged and leaves analytics collection off, but the
            // check still counts as done, so the remote config step follows.
            if (status != DependencyStatus::Available) {
                engine::Log::error(std::string("Could not resolve all Firebase dependencies: ") +
                                   StatusName(status));
            } else {
                ServiceClients::Analytics().EnableAnalyticsCollection();
            }
            *checked = true;
        });
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("Firebase dependency check failed: ") + e.what());
        *checked = true;
    }
    engine::WaitAwaiter until = engine::WaitUntil([checked] { return *checked; });
    co_await until;
    InitRemoteConfig([this] { isInitialized_ = true; });
}

void FirebaseInitializer::InitRemoteConfig(std::function<void()> callback) {
    try {
        StartTask(LoadRemoteConfigAsync([this, callback = std::move(callback)] {
            // Set before the callback, so code run by it already sees the config as loaded.
            isRemoteConfigLoaded_ = true;
            if (callback) {
                callback();
            }
        }));
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
    }
}

engine::Task FirebaseInitializer::LoadRemoteConfigAsync(std::function<void()> finishCallback) {
    std::shared_ptr<AsyncOperation> fetch = ServiceClients::Analytics().FetchRemoteConfig(0);
    // A null operation counts as finished, here and for the activation below. Succeeded() is not
    // consulted, so a failed fetch still leads to activation, and a failed activation still leads
    // to finishCallback.
    engine::WaitAwaiter fetched = engine::WaitUntil([fetch] { return !fetch || fetch->IsCompleted(); });
    co_await fetched;
    std::shared_ptr<AsyncOperation> activate = ServiceClients::Analytics().ActivateRemoteConfig();
    engine::WaitAwaiter activated =
        engine::WaitUntil([activate] { return !activate || activate->IsCompleted(); });
    co_await activated;
    if (finishCallback) {
        finishCallback();
    }
}

} // namespace hearts
