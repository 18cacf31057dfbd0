#pragma once
// The game's own analytics and remote-settings client, working on this machine:
// - remote settings are "fetched" from a JSON file of key -> text (the `--remote-config` file, else
//   "remote-config.json" in the data folder), read on a thread of its own; the fetch ends in the next
//   Poll (the next frame); a missing or malformed file is a failed fetch (one debug-log line) and the
//   reads answer empty (the callers' defaults). Activation takes the fetched values in the next Poll.
// - events go to the event file (EventsFile).
// The dependency check always succeeds, answered in the next Poll. Main thread, except the reader.

#include "startup/EventsFile.h"
#include "startup/IAnalyticsClient.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace hearts {

class LocalAnalyticsClient : public IAnalyticsClient {
public:
    // `events` may be null (events are then dropped); it must outlive the client.
    LocalAnalyticsClient(std::filesystem::path remoteConfigFile, EventsFile* events);
    ~LocalAnalyticsClient() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void EnableAnalyticsCollection() override { collecting_ = true; }
    std::shared_ptr<AsyncOperation> FetchRemoteConfig(double cacheExpirySeconds) override;
    std::shared_ptr<AsyncOperation> ActivateRemoteConfig() override;
    std::string GetRemoteConfigValue(std::string_view key) override;
    void LogEvent(std::string_view name, const AnalyticsParams& params) override;
    void Poll() override;
    bool HasPendingCallbacks() const override {
        return !pendingChecks_.empty() || !pendingFetches_.empty() || !pendingActivations_.empty();
    }

    bool Collecting() const { return collecting_; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    std::filesystem::path file_;
    EventsFile* events_;
    bool collecting_ = false;
    std::vector<std::function<void(DependencyStatus)>> pendingChecks_;

    std::mutex fetchMutex_;
    Values fetched_;
    bool hasFetched_ = false;
    std::thread reader_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingFetches_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingActivations_;
    Values active_;
};

} // namespace hearts
