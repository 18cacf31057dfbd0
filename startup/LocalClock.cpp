/*
 * Turns calendar parts and text into seconds of local time and back, leaving the calendar rules to
 * std::chrono. Times read from the system, shifted by months or parsed from text all end in Make,
 * which bends odd parts into a real date; Parse therefore checks its parts with Valid first. The
 * one shared state is g_fixed, which Now prefers to the system clock and which Set and Advance
 * change.
 */
#include "startup/LocalClock.h"

#include <cstdio>
#include <ctime>

namespace hearts {

namespace {

using namespace std::chrono;

std::optional<LocalTime> g_fixed;

// Reads exactly `count` digits. A text that is too short or holds another character gives false
// and leaves `out` as it was, so callers can try one form after another.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    if (at + count > s.size()) {
        return false;
    }
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// Refuses what Make would quietly adjust: 30 February would otherwise become the last day of that
// month. The month is checked before the casts because a negative number would wrap to a large
// unsigned one.
bool Valid(const LocalDateTime& p) {
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59 || p.year < 1) {
        return false;
    }
    return year_month_day{year{p.year}, month{static_cast<unsigned>(p.month)},
                          day{static_cast<unsigned>(p.day)}}
        .ok();
}

// "HH:MM:SS" or "H:MM:SS" at `at`; returns the position after it.
std::optional<std::size_t> ReadClock(std::string_view s, std::size_t at, LocalDateTime& p) {
    std::size_t i = at;
    int h = 0;
    // Two digits are tried first; in "8:00:00" the colon stops that and the one-digit form
    // applies. Ranges are not checked here, so "99:99:99" passes until Valid sees it.
    if (Digits(s, i, 2, h) && i + 2 < s.size() && s[i + 2] == ':') {
        i += 2;
    } else if (Digits(s, i, 1, h) && i + 1 < s.size() && s[i + 1] == ':') {
        i += 1;
    } else {
        return std::nullopt;
    }
    if (!Digits(s, i + 1, 2, p.minute) || i + 3 >= s.size() || s[i + 3] != ':' ||
        !Digits(s, i + 4, 2, p.second)) {
        return std::nullopt;
    }
    p.hour = h;
    // `i` stands on the first colon, and ":MM:SS" is 6 characters: "20:00:00" read at 0 has i = 2
    // and ends at 8.
    return i + 6;
}

} // namespace

LocalTime LocalClock::Now() {
    if (g_fixed) {
        return *g_fixed;
    }
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return Make({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

void LocalClock::Set(std::optional<LocalTime> time) {
    g_fixed = time;
}

void LocalClock::Advance(std::chrono::seconds by) {
    // On a running clock this starts from the system time and also stops the clock there.
    g_fixed = Now() + by;
}

LocalDateTime LocalClock::Split(LocalTime time) {
    // floor rounds towards the past, so one second before 1970 is 31 December 1969, 23:59:59;
    // truncation would leave a negative time of day.
    const local_days days = floor<std::chrono::days>(time);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> clock{time - days};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

LocalTime LocalClock::Make(const LocalDateTime& p) {
    const int monthIndex = p.month - 1;
    // Division rounded down, as plain int division rounds towards zero. Month 13 has index 12,
    // giving one year on and January; month 0 has index -1, giving (-1 - 11) / 12 = -1 and
    // December of the year before.
    const int years = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const year_month ym{year{p.year + years}, month{static_cast<unsigned>(monthIndex - years * 12 + 1)}};
    const unsigned last = static_cast<unsigned>((ym / std::chrono::last).day());
    const unsigned d = p.day < 1                             ? 1u
                       : static_cast<unsigned>(p.day) > last ? last
                                                             : static_cast<unsigned>(p.day);
    const local_days days{ym / day{d}};
    // The clock parts are added as durations, so hour 24 is midnight of the next day.
    return days + hours{p.hour} + minutes{p.minute} + seconds{p.second};
}

LocalTime LocalClock::StartOfDay(LocalTime time) {
    return floor<std::chrono::days>(time);
}

// Make carries the year and limits the day: 31 January 2026 minus 2 months is month -1, so 30
// November 2025. Because of that limit, adding a month and taking it off again need not return the
// same day.
LocalTime LocalClock::AddMonths(LocalTime time, int months) {
    LocalDateTime p = Split(time);
    p.month += months;
    return Make(p);
}

// Both ends are cut to midnight first, so from 23:59 to 00:01 of the next day counts as 1.
int LocalClock::DaysBetween(LocalTime from, LocalTime to) {
    return static_cast<int>((floor<std::chrono::days>(to) - floor<std::chrono::days>(from)).count());
}

std::string LocalClock::ToIso(LocalTime time) {
    const LocalDateTime p = Split(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
}

std::optional<LocalTime> LocalClock::Parse(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    LocalDateTime p;
    // ISO 8601: 2026-12-24T08:00:00 (a space for the T, fractional seconds allowed).
    if (Digits(s, 0, 4, p.year) && s.size() >= 19 && s[4] == '-' && Digits(s, 5, 2, p.month) && s[7] == '-' &&
        Digits(s, 8, 2, p.day) && (s[10] == 'T' || s[10] == ' ')) {
        auto end = ReadClock(s, 11, p);
        // An ISO clock must end at 19, which rules out the one-digit hour that ReadClock also
        // accepts.
        if (!end || *end != 19) {
            return std::nullopt;
        }
        std::size_t i = 19;
        // The fraction is skipped, not rounded: 08:00:00.75 gives 08:00:00.
        if (i < s.size() && s[i] == '.') {
            ++i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                ++i;
            }
        }
        if (i != s.size() || !Valid(p)) {
            return std::nullopt;
        }
        return Make(p);
    }
    // The culture forms of earlier versions: 12/24/2026 8:00:00 PM, 24.12.2026 20:00:00.
    std::size_t i = 0;
    // Takes up to four digits at `i` and moves past them; a fifth digit then fails the separator
    // test that follows. False means there was no digit.
    auto number = [&](int& out) {
        std::size_t start = i;
        int v = 0;
        while (i < s.size() && i - start < 4 && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
        }
        out = v;
        return i > start;
    };
    // "12/24/2026" (month first, as en-US and the invariant culture write it) or "24.12.2026" (day
    // first, as most of Europe writes it).
    int first = 0, second = 0;
    if (!number(first) || i >= s.size() || (s[i] != '/' && s[i] != '.')) {
        return std::nullopt;
    }
    const char separator = s[i++];
    if (!number(second) || i >= s.size() || s[i++] != separator || !number(p.year) || i >= s.size() ||
        s[i++] != ' ') {
        return std::nullopt;
    }
    // The separator decides the order: 03/04/2026 is 4 March, 03.04.2026 is 3 April.
    p.month = separator == '/' ? first : second;
    p.day = separator == '/' ? second : first;
    auto end = ReadClock(s, i, p);
    if (!end) {
        return std::nullopt;
    }
    std::string_view rest = s.substr(*end);
    if (rest == " PM" || rest == " AM") {
        if (p.hour < 1 || p.hour > 12) {
            return std::nullopt;
        }
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12, 8
        // PM is 20.
        p.hour = p.hour % 12 + (rest == " PM" ? 12 : 0);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    if (!Valid(p)) {
        return std::nullopt;
    }
    return Make(p);
}

} // namespace hearts
