#include "startup/LocalAnalyticsClient.h"

#include "core/FileRemoteSettings.h"
#include "engine/Log.h"

#include <system_error>

namespace hearts {

LocalAnalyticsClient::LocalAnalyticsClient(std::filesystem::path remoteConfigFile, EventsFile* events)
    : file_(std::move(remoteConfigFile)), events_(events) {}

LocalAnalyticsClient::~LocalAnalyticsClient() {
    if (reader_.joinable()) {
        reader_.join();
    }
}

void LocalAnalyticsClient::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    pendingChecks_.push_back(std::move(onDone));
}

std::shared_ptr<AsyncOperation> LocalAnalyticsClient::FetchRemoteConfig(double cacheExpirySeconds) {
    (void)cacheExpirySeconds; // the file is always read afresh
    auto op = std::make_shared<AsyncOperation>();
    if (reader_.joinable()) {
        reader_.join();
    }
    pendingFetches_.push_back(op);
    reader_ = std::thread([this] {
        const FileRemoteSettings settings(file_);
        const bool ok = settings.Loaded();
        if (!ok) {
            std::error_code ec;
            if (!std::filesystem::exists(file_, ec)) {
                engine::Log::info("Remote settings fetch failed: no file " + file_.string());
            }
        }
        std::lock_guard<std::mutex> lock(fetchMutex_);
        fetched_ = ok ? settings.Values() : Values{};
        hasFetched_ = ok;
    });
    return op;
}

std::shared_ptr<AsyncOperation> LocalAnalyticsClient::ActivateRemoteConfig() {
    auto op = std::make_shared<AsyncOperation>();
    pendingActivations_.push_back(op);
    return op;
}

std::string LocalAnalyticsClient::GetRemoteConfigValue(std::string_view key) {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

void LocalAnalyticsClient::LogEvent(std::string_view name, const AnalyticsParams& params) {
    if (events_) {
        events_->Append("analytics", name, params);
    }
}

void LocalAnalyticsClient::Poll() {
    auto checks = std::move(pendingChecks_);
    pendingChecks_.clear();
    for (auto& done : checks) {
        if (done) {
            done(DependencyStatus::Available);
        }
    }
    // A fetch ends in the first Poll after it began: the read of a small file started a frame ago
    // is long done, and the frame the game sees the result in does not depend on the disk.
    if (!pendingFetches_.empty()) {
        if (reader_.joinable()) {
            reader_.join();
        }
        bool ok = false;
        {
            std::lock_guard<std::mutex> lock(fetchMutex_);
            ok = hasFetched_;
        }
        for (auto& op : pendingFetches_) {
            op->Complete(ok);
        }
        pendingFetches_.clear();
        return; // an activation asked for in this frame waits for the next Poll
    }
    if (pendingActivations_.empty()) {
        return;
    }
    bool activated = false;
    {
        std::lock_guard<std::mutex> lock(fetchMutex_);
        if (hasFetched_) {
            active_ = fetched_;
            activated = true;
        }
    }
    for (auto& op : pendingActivations_) {
        op->Complete(activated);
    }
    pendingActivations_.clear();
}

} // namespace hearts
