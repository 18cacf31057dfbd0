/*
 * Builds diagnostic text blocks as plain strings. The system and app blocks read the engine's
 * values at the moment of the call and append one line for each. The session block takes another
 * path: GetSessionGameInfo hands the session's log to SessionInfoFor, which trims an oversized log
 * to its tail and encodes what is left.
 */
#include "startup/InfoUtils.h"

#include "core/SessionLogger.h"
#include "engine/AppInfo.h"
#include "engine/Base64.h"
#include "engine/NetworkReachability.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <cstdio>

namespace hearts {

namespace {

std::string Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

std::string InfoUtils::GetSystemInfo() {
    using engine::AppInfo;
    const engine::Screen& screen = engine::Screen::current();
    std::string s = "SYSTEM INFO";
    s += "\n[system info] " + AppInfo::deviceModel();
    s += "\n[type] " + AppInfo::deviceType();
    s += "\n[os version] " + AppInfo::operatingSystem();
    s += "\n[system memory size] " + std::to_string(AppInfo::systemMemoryMB());
    s += "\n[graphic device name] " + AppInfo::graphicsDeviceName() + " (version " +
         AppInfo::graphicsDeviceVersion() + ")";
    s += "\n[graphic memory size] " + std::to_string(AppInfo::graphicsMemoryMB());
    s += "\n[graphic max texSize] " + std::to_string(AppInfo::maxTextureSize());
    s += "\n[graphic shader level] " + std::to_string(AppInfo::graphicsShaderLevel());
    s += "\n[processor count] " + std::to_string(AppInfo::processorCount());
    s += "\n[processor type] " + AppInfo::processorType();
    s += "\n[platform] " + AppInfo::platformName();
    s += "\n[screen size] " + std::to_string(screen.width()) + " x " + std::to_string(screen.height());
    s += "\n[screen pixel density dpi] " + Decimal(screen.dpi());
    return s;
}

std::string InfoUtils::GetAppInfo() {
    engine::World* world = engine::World::Current();
    // Without a current world the scene name is empty and the version line ends in its underscore.
    const std::string scene = world ? world->Scenes().ActiveSceneName() : std::string();
    std::string s = "APP INFO";
    s += "\n[version] " + engine::AppInfo::version() + "_" + scene;
    s += "\n[internetReachability] " + engine::ToString(engine::CurrentNetworkReachability());
    return s;
}

std::string InfoUtils::SessionInfoFor(std::string_view log, std::size_t maxBytes) {
    std::string s = "LOG\n";
    if (log.size() > maxBytes) {
        const std::size_t total = log.size();
        // At least 1, as the log is longer than maxBytes, so reading start - 1 stays inside the
        // log.
        std::size_t start = log.size() - maxBytes;
        // Start at a whole line (the byte before the cut ends a line, or skip to the next line).
        if (log[start - 1] != '\n') {
            // With maxBytes 6, "aaa\nbbb\nccc\n" (12 bytes) gives start 6, inside "bbb". The next
            // line break is at 7, so the text starts at 8 and the note says 4 of 12. With no
            // further line break nothing is left to encode.
            const std::size_t next = log.find('\n', start);
            start = next == std::string_view::npos ? log.size() : next + 1;
        }
        log.remove_prefix(start);
        s += "[the log was cut: its latest " + std::to_string(log.size()) + " of " + std::to_string(total) +
             " bytes follow]\n";
    }
    // The limit counts bytes before encoding: Base64 makes 4 characters of 3 bytes, so 32768 bytes
    // become 43692 characters.
    s += engine::Base64::Encode(log);
    return s;
}

std::string InfoUtils::GetSessionGameInfo() {
    return SessionInfoFor(SessionLogger::GetLog());
}

} // namespace hearts
