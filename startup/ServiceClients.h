#pragma once
// The outside-service clients the start-up services talk to, installed by the app (or a test).
// Without an installed client a service gets an offline one: every check and fetch fails at once and
// events go nowhere, so start-up still completes on defaults. Installed clients are not owned; whoever
// installs one uninstalls it (Set...(nullptr)) before it is destroyed. Main thread only.

#include "startup/IAnalyticsClient.h"
#include "startup/IAttributionClient.h"
#include "startup/ISocialClient.h"

namespace hearts {

class ServiceClients {
public:
    static IAnalyticsClient& Analytics();
    static IAttributionClient& Attribution();
    static ISocialClient& Social();

    // Each returns the client installed before; null puts the offline one back.
    static IAnalyticsClient* SetAnalytics(IAnalyticsClient* client);
    static IAttributionClient* SetAttribution(IAttributionClient* client);
    static ISocialClient* SetSocial(ISocialClient* client);
};

} // namespace hearts
