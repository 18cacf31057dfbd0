/*
 * Follows the application's focus: losing it hands the notification client one reminder with the
 * configured delay, and regaining it initialises the client again, as Start does.
 */
#include "startup/NotificationsHandler.h"

#include "engine/Application.h"
#include "startup/LocalNotificationsClient.h"

#include <chrono>

namespace hearts {

void NotificationsHandler::Awake() {
    engine::Application::OnFocus().Add(this, [this](bool focused) { OnApplicationFocus(focused); });
}

void NotificationsHandler::Start() {
    LocalNotificationsClient::InitializeInstance(true);
}

void NotificationsHandler::OnDestroy() {
    // The listener captured `this`, so it must go before the component does; the owner passed to
    // Add finds it.
    engine::Application::OnFocus().RemoveOwner(this);
}

void NotificationsHandler::OnApplicationFocus(bool focused) {
    if (focused) {
        LocalNotificationsClient::InitializeInstance(true);
        return;
    }
    if (LocalNotificationsClient* client = LocalNotificationsClient::Instance()) {
        // The three fields add up: 1 hour, 30 minutes and 15 seconds make 5415 seconds.
        const auto delay = std::chrono::hours(hoursDelay) + std::chrono::minutes(minutesDelay) +
                           std::chrono::seconds(secondsDelay);
        client->SendNotification(tittle, text, delay, kSmallIcon, kLargeIcon, "");
    }
}

} // namespace hearts
