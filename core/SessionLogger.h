#pragma once
// The in-memory log of this session: one growing text, never cleared, attached to support mail.
// The round and the trick write a line per hand, per deal, per trick, per card and per trick winner.
// Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace hearts {

class SessionLogger {
public:
    // Appends `str` and a line break.
    static void Log(std::string_view str);
    static const std::string& GetLog();
    // Writes the whole log to `path` (replacing the file); false when it cannot be written.
    static bool WriteToFile(const std::filesystem::path& path);
};

} // namespace hearts
