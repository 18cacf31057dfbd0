#pragma once
// Counts the days of an unbroken daily run of play and logs "d0_retention" on the first day of a run,
// then "d1_retention", "d3_retention", "d7_retention", "d10_retention", "d30_retention" and
// "d90_retention" on the 2nd, 4th, 8th, 11th, 31st and 91st consecutive day.
//
// A single-instance service. Two seconds (real time, so a stopped game clock does not hold it) after
// its first frame it evaluates once per process: a day already counted logs nothing; a day or more
// without play starts the run again at 0; a date that moved backwards neither resets nor skips.
// Everything it knows lives in the preference store (integers "Counter", "SendStatus", "Year",
// "Month", "Day"); the date is the device's local date (LocalClock).

#include "persistence/Singleton.h"
#include "startup/LocalClock.h"

namespace hearts {

enum class SendStatus { ON = 0, OFF = 1 };

class RetentionController : public Singleton<RetentionController> {
public:
    static constexpr const char* kCounterKey = "Counter";
    static constexpr const char* kSendStatusKey = "SendStatus";
    static constexpr const char* kYearKey = "Year";
    static constexpr const char* kMonthKey = "Month";
    static constexpr const char* kDayKey = "Day";
    static constexpr double kDelaySeconds = 2;

    int Counter() const { return _counter; }
    void SetCounter(int value);
    hearts::SendStatus SendStatus() const { return _sendStatus; }
    void SetSendStatus(hearts::SendStatus value);

    // The evaluation (run once by the component; public for tests and tools).
    void UpdateRetention();

    // The event for a counter value, or null for values that log nothing.
    static const char* EventFor(int counter);

protected:
    void Start() override;

private:
    void SendRetention();

    LocalTime _lastRetentionDate{};
    int _counter = 0;
    hearts::SendStatus _sendStatus = hearts::SendStatus::ON;
};

} // namespace hearts
