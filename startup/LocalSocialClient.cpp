/*
 * Holds initialisation callbacks until the next Poll and passes app activations and events to the
 * event file, when there is one.
 */
#include "startup/LocalSocialClient.h"

namespace hearts {

void LocalSocialClient::Init(std::function<void()> onInitComplete) {
    pending_.push_back(std::move(onInitComplete));
}

void LocalSocialClient::Poll() {
    if (pending_.empty()) {
        return;
    }
    initialized_ = true;
    // Taken out first, so that a callback may call Init again: the new entry waits for the next
    // Poll and does not disturb this loop.
    auto done = std::move(pending_);
    pending_.clear();
    for (auto& callback : done) {
        if (callback) {
            callback();
        }
    }
}

void LocalSocialClient::ActivateApp() {
    ++activations_;
    LogAppEvent("fb_mobile_activate_app", {});
}

void LocalSocialClient::LogAppEvent(std::string_view name, const AnalyticsParams& params) {
    if (events_) {
        events_->Append("social", name, params);
    }
}

} // namespace hearts
