/*
 * Formats log lines and sends each to stderr, to the open file and to the installed sink, in that
 * order. Settings and descriptor sit in one process-wide state, and its mutex is held while a line
 * is written, so no thread can close or swap the file halfway through. LogCapture installs itself
 * as the sink and chains to the one it found, so nested captures must be destroyed in reverse
 * order of creation.
 */
#include "engine/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    int fd = -1;
    std::filesystem::path path;
    bool echo = true;
    Log::Sink sink;
};

LogState& state() {
    // Never destroyed: objects torn down at exit may still log from their destructors.
    static LogState* s = new LogState();
    return *s;
}

// Writes all of `data`, retrying on EINTR and short writes. Errors are dropped: there is nowhere
// left to report them.
void writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
}

// The milliseconds are the remainder within the current second: 1234567 ms after the epoch gives
// "1970-01-01T00:20:34.567Z ".
std::string timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

} // namespace

std::string_view Log::levelName(Level level) {
    switch (level) {
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    }
    return "info";
}

void Log::write(Level level, std::string_view text) {
    std::string line;
    // Brackets, space and newline take 4 characters and the longest level name 7, so 12 extra
    // avoids a second allocation.
    line.reserve(text.size() + 12);
    line += '[';
    line += levelName(level);
    line += "] ";
    line += text;
    line += '\n';

    Sink sink;
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            writeAll(STDERR_FILENO, line);
        }
        if (s.fd >= 0) {
            // Joined first so that stamp and text go out in the same write.
            writeAll(s.fd, timestamp() + line);
        }
        // Copied under the lock, so a concurrent setSink cannot destroy the function during the
        // call below; a sink just replaced may still get this line.
        sink = s.sink;
    }
    if (sink) {
        sink(level, text);
    }
}

bool Log::openFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) {
        // A failure here is not checked: the open below then fails and reports it.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Saved at once, since the lock and close calls below may overwrite errno.
    int openErrno = errno;
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        if (s.fd >= 0) {
            ::close(s.fd);
        }
        // Stored on failure too: the previous file is closed by then, and -1 turns file output
        // off.
        s.fd = fd;
        s.path = fd >= 0 ? path : std::filesystem::path();
    }
    if (fd < 0) {
        // Logged after the block above has released the mutex, because write() locks it again and
        // it is not recursive.
        warning("Cannot open log file " + path.string() + ": " + std::strerror(openErrno));
        return false;
    }
    return true;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) {
        ::close(s.fd);
    }
    s.fd = -1;
    s.path.clear();
}

std::filesystem::path Log::filePath() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void Log::setEcho(bool echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Log::echo() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

Log::Sink Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address while installed.
    previous_ = Log::setSink([this](Log::Level level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
        if (previous_) {
            previous_(level, text);
        }
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

int LogCapture::count(Log::Level level) const {
    int n = 0;
    for (const Entry& e : entries_) {
        n += e.level == level ? 1 : 0;
    }
    return n;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const Entry& e : entries_) {
        if (e.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
