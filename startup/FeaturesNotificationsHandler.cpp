/*
 * Schedules reminders when the app loses focus. OnApplicationFocus asks for one 15 minutes ahead,
 * then ScheduleNotifications works out the delays for the rest: the next hours, the following
 * days, the months ahead. Each request goes through ShowNotification, which draws its text from
 * the shared pool actualNotificationsList, so the order of the calls decides which texts are left
 * for later ones.
 */
#include "startup/FeaturesNotificationsHandler.h"

#include "engine/Application.h"
#include "startup/LocalClock.h"
#include "startup/LocalNotificationsClient.h"

namespace hearts::features {

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

} // namespace

void NotificationsHandler::OnAwake() {
    LocalNotificationsClient::InitializeInstance(true);
    engine::Application::OnFocus().Add(this, [this](bool focused) { OnApplicationFocus(focused); });
}

void NotificationsHandler::OnDestroy() {
    // The handler captures `this`, so it must not stay registered once the object is gone.
    engine::Application::OnFocus().RemoveOwner(this);
}

void NotificationsHandler::OnApplicationFocus(bool focused) {
    if (focused) {
        LocalNotificationsClient::InitializeInstance(true);
        return;
    }
    ShowNotification(TypeNotification::Daily, minutes(15));
    ScheduleNotifications();
}

void NotificationsHandler::ShowNotification(TypeNotification type, seconds delay) {
    // The type matters only when the pool is empty; otherwise the text comes from what is left in
    // it.
    if (actualNotificationsList.empty()) {
        actualNotificationsList = type == TypeNotification::Daily ? textNotifications : textForLongLostUser;
    }
    if (actualNotificationsList.empty()) {
        return; // no texts of this kind: nothing to send
    }
    const std::size_t index = static_cast<std::size_t>(random.below(actualNotificationsList.size()));
    const NotificationArray entry = actualNotificationsList[index];
    if (LocalNotificationsClient* client = LocalNotificationsClient::Instance()) {
        client->SendNotification(entry.title, entry.text, delay, hearts::NotificationsHandler::kSmallIcon,
                                 hearts::NotificationsHandler::kLargeIcon, "");
    }
    // The drawn text leaves the pool even when there was no client to send it.
    actualNotificationsList.erase(actualNotificationsList.begin() + static_cast<std::ptrdiff_t>(index));
}

void NotificationsHandler::ScheduleNotifications() {
    const LocalTime now = LocalClock::Now();
    const LocalTime today = LocalClock::StartOfDay(now);
    const LocalTime lateEvening = today + hours(22);

    // Short term: later today, or tomorrow morning when that would be after 22:00.
    const int first = delayHourForNotification.empty() ? 0 : delayHourForNotification.front();
    for (int h : delayHourForNotification) {
        seconds delay = hours(h);
        // At 20:00 with hours 1, 4 and 6, the first stays today at 21:00. The 4 would land at
        // midnight, past 22:00, so it moves to 8 - 1 + 4 = 11:00 tomorrow, a delay of 15 hours;
        // the 6 moves to 13:00. A time of exactly 22:00 still counts as today.
        if (now + hours(h) > lateEvening) {
            delay = std::chrono::duration_cast<seconds>(today + std::chrono::days(1) + hours(8 - first + h) -
                                                        now);
        }
        ShowNotification(TypeNotification::Daily, delay);
    }
    // The following days, from the day after tomorrow.
    for (int c = 0; c < countRepeatDays; ++c) {
        const LocalTime day = today + std::chrono::days(2 + c);
        for (int hour : nextDaysNotifications) {
            ShowNotification(TypeNotification::Daily,
                             std::chrono::duration_cast<seconds>(day + hours(hour) - now));
        }
    }
    // A refill happens only on an empty pool, so leftover daily texts would otherwise be drawn for
    // the monthly reminders.
    actualNotificationsList.clear();
    // Long term: months ahead, in the daytime.
    for (int m : delayMonthForNotification) {
        const LocalTime then = LocalClock::AddMonths(now, m);
        const int hour = LocalClock::Split(then).hour;
        // Only the hour is kept, not the minutes: 22:45 gives 22:00, while 23:10 and 07:30 both
        // give 10:00.
        const int at = hour >= 8 && hour <= 22 ? hour : 10;
        const LocalTime due = LocalClock::StartOfDay(then) + hours(at);
        ShowNotification(TypeNotification::Months, std::chrono::duration_cast<seconds>(due - now));
    }
}

} // namespace hearts::features
