#pragma once
// The analytics and remote-settings service: checks the client's dependencies (and switches event
// collection on when they are there), then fetches the remote settings with no cache and activates
// them. IsRemoteConfigLoaded and then IsInitialized turn true once that sequence has ended, whatever
// its outcome: a failed check, fetch or activation still ends it, and reads then answer their
// defaults. Kept for the whole process (placed in the start-up scene). Main thread only.

#include "engine/Task.h"
#include "persistence/Singleton.h"
#include "startup/IEssentialService.h"

#include <functional>
#include <string>
#include <string_view>

namespace hearts {

class FirebaseInitializer : public Singleton<FirebaseInitializer>, public IEssentialService {
public:
    bool IsInitialized() const override { return isInitialized_; }
    bool IsRemoteConfigLoaded() const { return isRemoteConfigLoaded_; }
    int Priority() const override { return 1; }
    std::string Name() const override { return "Firebase"; }
    void Init() override;
    // Frame by frame only while the client has answers to deliver.
    engine::FrameWake NextFrameWake() const override;

    // The remote text of `key`; `defaultValue` when there is none or it is empty. Reads the
    // installed client, so it also answers (defaults) before the service exists.
    static std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue);

protected:
    void Update() override;

private:
    engine::Task Run();
    void InitRemoteConfig(std::function<void()> callback);
    engine::Task LoadRemoteConfigAsync(std::function<void()> finishCallback);

    bool isInitialized_ = false;
    bool isRemoteConfigLoaded_ = false;
};

} // namespace hearts
