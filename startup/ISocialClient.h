#pragma once
// What the game needs of a social SDK client: initialise, signal app activation, log app events.
// LocalSocialClient writes the app events to the game's event file.

#include "core/GameServices.h"

#include <functional>
#include <string_view>

namespace hearts {

class ISocialClient {
public:
    virtual ~ISocialClient() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitComplete` is called on the main thread once the SDK is ready (in a later Poll).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    // An app event with no value and string parameters.
    virtual void LogAppEvent(std::string_view name, const AnalyticsParams& params) = 0;
    virtual void Poll() {}
    // Whether a Poll now would deliver anything (asked between frames; a client whose answers come
    // from elsewhere, another thread or the network, says true while it waits for one).
    virtual bool HasPendingCallbacks() const { return false; }
};

} // namespace hearts
