#pragma once
// The diagnostic texts of the support mail: the app, the system and the session log. Each begins
// with its title and has one "\n[label] value" line per value.
//
// The session block is "LOG", a line break and the session log as standard Base64. A long session's
// log would make the mail link too long for a mail program to open, so only its latest
// kMaxSessionLogBytes are sent, cut at a line start, and a line after "LOG" says so.

#include <cstddef>
#include <string>
#include <string_view>

namespace hearts {

class InfoUtils {
public:
    static constexpr std::size_t kMaxSessionLogBytes = 32 * 1024;

    static std::string GetSystemInfo();
    static std::string GetAppInfo();
    static std::string GetSessionGameInfo();
    // The session block for `log` (GetSessionGameInfo passes the session's log).
    static std::string SessionInfoFor(std::string_view log, std::size_t maxBytes = kMaxSessionLogBytes);
};

} // namespace hearts
