/*
 * Compares a stored calendar date with today's and keeps a running day counter in the preference
 * store. Start only schedules the work; UpdateRetention loads the stored state and decides whether
 * the day is skipped, continues the run or restarts it. SendRetention then records the date, logs
 * the event for the counter, and moves the counter on.
 */
#include "startup/RetentionController.h"

#include "core/AnalyticsEvents.h"
#include "engine/PreferenceStore.h"

namespace hearts {

namespace {

engine::PreferenceStore& Prefs() {
    return engine::PreferenceStore::active();
}

engine::Task EvaluateLater(RetentionController* self) {
    co_await engine::WaitRealSeconds(RetentionController::kDelaySeconds);
    self->UpdateRetention();
}

} // namespace

void RetentionController::SetCounter(int value) {
    _counter = value;
    Prefs().SetInt(kCounterKey, value);
}

void RetentionController::SetSendStatus(hearts::SendStatus value) {
    _sendStatus = value;
    Prefs().SetInt(kSendStatusKey, static_cast<int>(value));
}

// The counter is the number of days already counted before today, so 0 means the first day. A
// value between the milestones, such as 2, gives null and logs nothing.
const char* RetentionController::EventFor(int counter) {
    switch (counter) {
    case 0:
        return "d0_retention";
    case 1:
        return "d1_retention";
    case 3:
        return "d3_retention";
    case 7:
        return "d7_retention";
    case 10:
        return "d10_retention";
    case 30:
        return "d30_retention";
    case 90:
        return "d90_retention";
    default:
        return nullptr;
    }
}

void RetentionController::Start() {
    StartTask(EvaluateLater(this));
}

void RetentionController::UpdateRetention() {
    // Only 1 means "sent today"; any other stored number reads as ON.
    _sendStatus = Prefs().GetInt(kSendStatusKey, 0) == 1 ? hearts::SendStatus::OFF : hearts::SendStatus::ON;
    const LocalDateTime today = LocalClock::Split(LocalClock::Today());
    // Each missing part falls back to today's, so a first launch gives a difference of 0 and is
    // not taken for a gap.
    _lastRetentionDate =
        LocalClock::Make({Prefs().GetInt(kYearKey, today.year), Prefs().GetInt(kMonthKey, today.month),
                          Prefs().GetInt(kDayKey, today.day), 0, 0, 0});
    const int daysSince = LocalClock::DaysBetween(_lastRetentionDate, LocalClock::Today());
    if (_sendStatus == hearts::SendStatus::OFF) {
        if (daysSince == 0) {
            return; // today has been counted
        }
        // Reached when the date differs from the counted one. With a difference of 1 and a stored
        // counter of 3, the run continues: d3_retention is logged and 4 is stored.
        SetSendStatus(hearts::SendStatus::ON);
    }
    _counter = Prefs().GetInt(kCounterKey, 0);
    if (daysSince >= 2) {
        _counter = 0; // a day without play: the run starts again
        Prefs().SetInt(kCounterKey, 0);
    }
    SendRetention();
}

void RetentionController::SendRetention() {
    const LocalDateTime today = LocalClock::Split(LocalClock::Today());
    Prefs().SetInt(kYearKey, today.year);
    Prefs().SetInt(kMonthKey, today.month);
    Prefs().SetInt(kDayKey, today.day);
    // The event must be chosen before the counter is advanced below, or each milestone would be
    // logged a day early.
    if (const char* event = EventFor(_counter)) {
        AnalyticsEvents::LogEvent(event);
    }
    SetCounter(_counter + 1);
    SetSendStatus(hearts::SendStatus::OFF);
}

} // namespace hearts
