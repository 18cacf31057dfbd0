#pragma once
// The game's event file ("events.jsonl" in the data folder): analytics and social-SDK app events,
// one JSON object a line, each with the local time it was logged:
//
//     {"time":"2026-12-23T21:04:05.120+01:00","source":"analytics","event":"game_started_Organic_Mint"}
//     {"time":"...","source":"social","event":"fb_mobile_level_achieved","params":{"fb_level":"3"}}
//
// Append() only formats the line and queues it, so a frame never waits for the disk; a writer
// thread appends each line with one write as soon as it is queued (the file is opened for appending,
// so a crash loses at most the line being written). The destructor writes what is queued and joins
// the thread. A file that cannot be opened gives one warning and the events are dropped.
// Append may be called from any thread.

#include "core/GameServices.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace hearts {

class EventsFile {
public:
    explicit EventsFile(std::filesystem::path path);
    ~EventsFile();
    EventsFile(const EventsFile&) = delete;
    EventsFile& operator=(const EventsFile&) = delete;

    void Append(std::string_view source, std::string_view event, const AnalyticsParams& params = {});
    // Waits until every queued line has been written (tests, quitting).
    void Flush();

    const std::filesystem::path& Path() const { return path_; }
    // The line Append writes (without the line break), at local time `time`.
    static std::string Line(std::string_view time, std::string_view source, std::string_view event,
                            const AnalyticsParams& params);
    // Local time as ISO 8601 with milliseconds and the UTC offset.
    static std::string LocalTimestamp();

private:
    void Run();

    std::filesystem::path path_;
    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread writer_;
};

} // namespace hearts
