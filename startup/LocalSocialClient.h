#pragma once
// The game's own social SDK client: initialisation completes in the next Poll (within a frame),
// app activation and app events are written to the event file with the source "social".

#include "startup/EventsFile.h"
#include "startup/ISocialClient.h"

#include <vector>

namespace hearts {

class LocalSocialClient : public ISocialClient {
public:
    // `events` may be null; it must outlive the client.
    explicit LocalSocialClient(EventsFile* events) : events_(events) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, const AnalyticsParams& params) override;
    void Poll() override;
    bool HasPendingCallbacks() const override { return !pending_.empty(); }

    int Activations() const { return activations_; }

private:
    EventsFile* events_;
    bool initialized_ = false;
    int activations_ = 0;
    std::vector<std::function<void()>> pending_;
};

} // namespace hearts
