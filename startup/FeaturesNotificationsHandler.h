#pragma once
// The reminder scheduler: every time the game loses focus it schedules a fresh set of local
// notifications, and every time it regains focus it cancels them all (so nothing is pending while
// the game is in front).
//
// With the defaults one loss of focus schedules 22: one in 15 minutes; three at 1, 4 and 6 hours
// (moved to 8:00, 11:00 and 13:00 tomorrow when they would fall after 22:00 today); three a day at
// 8:00, 13:00 and 18:00 on each of the five days from the day after tomorrow; and one 1, 2 and 3
// months ahead at the same hour when it is between 8 and 22, else at 10:00. Texts are drawn at random
// from a pool without repetition until the pool is empty; the pool is refilled (with the daily or the
// long-term texts, as the request needs) only when empty.
//
// A single-instance service; it reaches the notifications through LocalNotificationsClient.

#include "engine/Random.h"
#include "persistence/Singleton.h"
#include "startup/NotificationsHandler.h"

#include <chrono>
#include <vector>

namespace hearts::features {

class NotificationsHandler : public Singleton<NotificationsHandler> {
public:
    enum class TypeNotification { Daily = 0, Months = 1 };

    // Scene-set.
    std::vector<NotificationArray> textNotifications;
    std::vector<NotificationArray> textForLongLostUser;
    std::vector<NotificationArray> actualNotificationsList; // the pool not yet used
    std::vector<int> delayHourForNotification{1, 4, 6};
    std::vector<int> delayMonthForNotification{1, 2, 3};
    int countRepeatDays = 5;
    std::vector<int> nextDaysNotifications{8, 13, 18};

    void ShowNotification(TypeNotification type, std::chrono::seconds delay);
    void ScheduleNotifications();
    // What a focus change does (bound to the app's focus notification).
    void OnApplicationFocus(bool focused);

    // The pool's random draws; seeded apart from the game's, so reminders never change a deal.
    engine::Random::Generator random{0x6e6f74696679ULL};

protected:
    void OnAwake() override;
    void OnDestroy() override;
};

} // namespace hearts::features
