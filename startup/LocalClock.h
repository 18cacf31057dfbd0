#pragma once
// The device's local date and time, for the features that count days and schedule reminders.
//
// Times are local civil times (what the wall clock shows), kept as seconds since 1970-01-01 00:00 of
// the local calendar (std::chrono::local_seconds), so date arithmetic is plain calendar arithmetic.
// Now() reads the system clock in the local time zone, unless a test has set the clock, which then
// stands still until it is set or advanced again. Main thread only.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace hearts {

using LocalTime = std::chrono::local_seconds;

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class LocalClock {
public:
    static LocalTime Now();
    static LocalTime Today() { return StartOfDay(Now()); }

    // Tests: the clock reads `time` from now on (nothing: the system clock again).
    static void Set(std::optional<LocalTime> time);
    static void Advance(std::chrono::seconds by);

    static LocalDateTime Split(LocalTime time);
    // Out-of-range parts carry over as the calendar does (month 13 is January of the next year; the
    // day is kept within its month, so 31 January + 1 month is 28 or 29 February).
    static LocalTime Make(const LocalDateTime& parts);
    static LocalTime StartOfDay(LocalTime time);
    static LocalTime AddMonths(LocalTime time, int months);
    // Whole days from `from` to `to` (negative when `to` is earlier), by calendar date.
    static int DaysBetween(LocalTime from, LocalTime to);

    // ISO 8601 without a zone, "2026-12-24T08:00:00".
    static std::string ToIso(LocalTime time);
    // Reads ISO 8601 "YYYY-MM-DDTHH:MM:SS" (also with a space for the "T", or with fractional
    // seconds), and two common culture forms: "MM/DD/YYYY H:MM:SS" with an optional " AM"/" PM"
    // (en-US and the invariant culture) and "DD.MM.YYYY HH:MM:SS" (German, Russian...). Nothing for
    // anything else or an impossible date.
    static std::optional<LocalTime> Parse(std::string_view text);
};

// Sets the clock for its lifetime (tests), then lets it run again.
class ScopedLocalClock {
public:
    explicit ScopedLocalClock(LocalTime time) { LocalClock::Set(time); }
    ~ScopedLocalClock() { LocalClock::Set(std::nullopt); }
    ScopedLocalClock(const ScopedLocalClock&) = delete;
    ScopedLocalClock& operator=(const ScopedLocalClock&) = delete;
};

} // namespace hearts
