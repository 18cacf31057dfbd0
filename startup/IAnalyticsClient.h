#pragma once
// What the game needs of an analytics and remote-settings service client. The game's own local
// client (LocalAnalyticsClient) keeps events in a file and reads remote settings from a file; a real
// client can sit behind the same calls. Every callback is delivered on the main thread, from Poll.

#include "core/GameServices.h"
#include "startup/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hearts {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;

    // Checks (and fixes where it can) what the client needs; the answer comes through `onDone` in a
    // later Poll. May throw.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
    // Gets the default app instance and switches event collection on.
    virtual void EnableAnalyticsCollection() = 0;

    // Remote settings: fetch (never from a cache older than `cacheExpirySeconds`), activate what was
    // fetched, read an activated value as text (empty when there is none).
    virtual std::shared_ptr<AsyncOperation> FetchRemoteConfig(double cacheExpirySeconds) = 0;
    virtual std::shared_ptr<AsyncOperation> ActivateRemoteConfig() = 0;
    virtual std::string GetRemoteConfigValue(std::string_view key) = 0;

    // The analytics event sink.
    virtual void LogEvent(std::string_view name, const AnalyticsParams& params) = 0;

    // Delivers pending callbacks (main thread, once a frame).
    virtual void Poll() {}
    // Whether a Poll now would deliver anything (asked between frames; a client whose answers come
    // from elsewhere, another thread or the network, says true while it waits for one).
    virtual bool HasPendingCallbacks() const { return false; }
};

} // namespace hearts
