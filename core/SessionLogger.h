#pragma once
// The in-memory log of this session, attached to support mail. The round and the trick write a line
// per hand, per deal, per trick, per card and per trick winner. Main thread only.
//
// Memory stays flat however long the process runs: the log keeps the latest lines, about kKeptBytes
// of them (whole lines; the oldest go first). A file named with StreamTo gets every line from the
// start of the process on, written as the lines come, so nothing is lost there.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace hearts {

class SessionLogger {
public:
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

    // Appends `str` and a line break.
    static void Log(std::string_view str);
    // The lines kept (the whole log until it outgrows what is kept).
    static const std::string& GetLog();
    // Writes what is kept so far to `path` (replacing the file) and every later line as it comes,
    // until StopStreaming. False when the file cannot be opened or written.
    static bool StreamTo(const std::filesystem::path& path);
    // Closes the file; false when some line could not be written to it.
    static bool StopStreaming();
    // How much is kept (tests make it small; 0 restores kKeptBytes).
    static void SetKeptBytes(std::size_t bytes);
};

} // namespace hearts
