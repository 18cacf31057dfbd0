#pragma once
// The simple reminder: one local notification, an editor-set time after the game loses focus;
// cancelled on its first frame and whenever the game regains focus. A plain component (the scheduler
// in FeaturesNotificationsHandler.h is the full one). Also holds the text record both share.

#include "engine/Component.h"

#include <string>

namespace hearts {

// One notification text.
struct NotificationArray {
    std::string title;
    std::string text;
};

class NotificationsHandler : public engine::Component {
public:
    // Icons of the notification client (the small one in the status bar, the large one beside the text).
    static constexpr const char* kSmallIcon = "icon_1";
    static constexpr const char* kLargeIcon = "icon_0";

    // Scene-set.
    int hoursDelay = 0;
    int minutesDelay = 0;
    int secondsDelay = 0;
    std::string tittle;
    std::string text;

    void OnApplicationFocus(bool focused);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace hearts
