/*
 * Owns the local clients and puts them in place of the game's outside services. Install registers
 * them and returns a guard that keeps what each Set call returned and hands it back when
 * destroyed. The registered pointers lead into this object, so it must outlive the guard.
 */
#include "startup/LocalServiceClients.h"

#include "startup/FirebaseInitializer.h"
#include "startup/GameEventsLogger.h"
#include "startup/ServiceClients.h"

namespace hearts {

// The analytics client keeps the address of events_, so events_ must be destroyed after it;
// declaration order decides that, not the order written here.
LocalServiceClients::LocalServiceClients(const Files& files)
    : events_(files.events), analytics_(files.remoteConfig, &events_), attribution_(files.attribution),
      social_(&events_) {}

LocalServiceClients::~LocalServiceClients() = default;

std::string LocalServiceClients::RemoteSettings::GetRemoteConfigValue(std::string_view key,
                                                                      std::string_view defaultValue) {
    return FirebaseInitializer::GetRemoteConfigValue(key, defaultValue);
}

std::unique_ptr<LocalServiceClients::Installed> LocalServiceClients::Install() {
    std::unique_ptr<Installed> installed(new Installed());
    installed->analytics_ = ServiceClients::SetAnalytics(&analytics_);
    installed->attribution_ = ServiceClients::SetAttribution(&attribution_);
    installed->social_ = ServiceClients::SetSocial(&social_);
    installed->logger_ = GameEventsLogger::Install();
    ScopedGameServices::Set set;
    set.remoteSettings = &remote_;
    installed->remote_ = std::make_unique<ScopedGameServices>(set);
    return installed;
}

LocalServiceClients::Installed::~Installed() {
    // Undoes Install in reverse order, so the remote settings and the logger go before the clients
    // are switched back.
    remote_.reset();
    logger_.reset();
    ServiceClients::SetSocial(social_);
    ServiceClients::SetAttribution(attribution_);
    ServiceClients::SetAnalytics(analytics_);
}

} // namespace hearts
