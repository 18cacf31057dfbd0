#pragma once
// The debug log: info, warning and error lines to stderr and to a file ("debug.log" in the data folder).
//
// Every line is written with a single write() on an O_APPEND descriptor, so nothing sits in a user-space
// buffer when the process dies and lines from two processes sharing a file do not interleave mid-line.
// Stderr gets "[info] text"; the file gets the same line behind a UTC timestamp so lines from earlier
// runs can be told apart. All members are static and guarded by one mutex; a sink is called outside
// that mutex, so a sink may itself log.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };

    // Receives every line (level and text without the "[info] " prefix), whatever echo and file say.
    using Sink = std::function<void(Level, std::string_view)>;

    static void info(std::string_view text) { write(Level::Info, text); }
    static void warning(std::string_view text) { write(Level::Warning, text); }
    static void error(std::string_view text) { write(Level::Error, text); }
    static void write(Level level, std::string_view text);

    // Appends to `path` from now on (creating the file and its folder); closes any previous file.
    // False (and a line on stderr) when the file cannot be opened; logging then goes on without it.
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();
    static std::filesystem::path filePath(); // empty when no file is open

    // False silences stderr (headless tests); the file and the sink still get every line.
    static void setEcho(bool echo);
    static bool echo();

    // Installs `sink` (empty to remove) and returns the one it replaces.
    static Sink setSink(Sink sink);

    // "info", "warning", "error".
    static std::string_view levelName(Level level);
};

// Records what is logged while it lives (for tests); restores the previous sink when destroyed and
// passes every line on to it. Not meant to be nested across threads.
class LogCapture {
public:
    struct Entry {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    int count(Log::Level level) const;
    int warnings() const { return count(Log::Level::Warning); }
    int errors() const { return count(Log::Level::Error); }
    // True when some line of any level contains `fragment`.
    bool contains(std::string_view fragment) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Log::Sink previous_;
};

} // namespace engine
