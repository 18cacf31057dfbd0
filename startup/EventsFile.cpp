/*
 * Keeps an append-only log of events, written by a background thread. Append formats on the
 * caller's thread and puts the finished line in queue_; Run takes lines out in order and writes
 * them. mutex_ guards queue_, writing_ and stop_, while wake_ signals new work or the stop and
 * drained_ tells Flush that nothing is left. When the file cannot be opened no thread is started,
 * and Append and Flush return at once.
 */
#include "startup/EventsFile.h"

#include "engine/Json.h"
#include "engine/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace hearts {

EventsFile::EventsFile(std::filesystem::path path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        engine::Log::warning("Events file cannot be opened, events are not kept: " + path_.string());
        return;
    }
    // Started last, once fd_ is set, because Run uses fd_ from the other thread.
    writer_ = std::thread([this] { Run(); });
}

EventsFile::~EventsFile() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Run returns only after emptying the queue, so joining before the close gets the queued lines
    // written while fd_ is still open.
    if (writer_.joinable()) {
        writer_.join();
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string EventsFile::LocalTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two belong together; 1234567 ms
    // gives 567.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    char zone[8];
    std::strftime(zone, sizeof zone, "%z", &local); // +hhmm
    char out[64];
    // A zone of +0130 is cut into its first three characters and the two from index 3, giving
    // +01:30; 7 ms is padded to 007.
    std::snprintf(out, sizeof out, "%s.%03d%.3s:%.2s", date, static_cast<int>(millis), zone, zone + 3);
    return out;
}

std::string EventsFile::Line(std::string_view time, std::string_view source, std::string_view event,
                             const AnalyticsParams& params) {
    // The ordered type keeps the keys in the order they are set here, with params last and left
    // out when empty.
    nlohmann::ordered_json line;
    line["time"] = time;
    line["source"] = source;
    line["event"] = event;
    if (!params.empty()) {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (const auto& [key, value] : params) {
            p[key] = value;
        }
        line["params"] = std::move(p);
    }
    // Text from outside (a name, a parameter) may hold anything; bad UTF-8 is replaced, never thrown.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventsFile::Append(std::string_view source, std::string_view event, const AnalyticsParams& params) {
    if (fd_ < 0) {
        return;
    }
    std::string line = Line(LocalTimestamp(), source, event, params);
    line += '\n';
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void EventsFile::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the last line may have been taken out and still be on its way
    // to the file, which writing_ shows.
    drained_.wait(lock, [this] { return fd_ < 0 || !writer_.joinable() || (queue_.empty() && !writing_); });
}

void EventsFile::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        while (!queue_.empty()) {
            std::string line = std::move(queue_.front());
            queue_.pop_front();
            writing_ = true;
            // Released during the write, so that Append can queue more lines without waiting for
            // the disk.
            lock.unlock();
            const char* data = line.data();
            std::size_t left = line.size();
            while (left > 0) {
                // A write may take only part of the line: 60 of 100 bytes leaves 40, and data
                // moves on by 60.
                const ssize_t n = ::write(fd_, data, left);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    break; // a full disk: this line is lost, later ones are tried
                }
                data += n;
                left -= static_cast<std::size_t>(n);
            }
            lock.lock();
            writing_ = false;
        }
        drained_.notify_all();
        if (stop_) {
            return;
        }
    }
}

} // namespace hearts
