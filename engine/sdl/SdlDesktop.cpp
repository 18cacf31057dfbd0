/*
 * Passes desktop requests on to SDL, the notifier and the platform, and logs SDL's reason when a
 * link or the clipboard fails. OpenFile goes through FileUrl and OpenURL, so a file is opened as a
 * link.
 */
#include "engine/sdl/SdlDesktop.h"

#include "engine/Log.h"
#include "engine/Platform.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

bool SdlDesktop::OpenURL(const std::string& url) {
    // A mail link holds the whole diagnostic text: its start says enough.
    Log::info("opening " + url.substr(0, 60) +
              (url.size() > 60 ? "... (" + std::to_string(url.size()) + " bytes)" : ""));
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning(std::string("the desktop could not open a link: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlDesktop::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warning(std::string("the clipboard could not be set: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlDesktop::FileUrl(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code keeps this from throwing; on failure the path is used as it was given.
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    const std::string path = (ec ? file : absolute).string();
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            url += hex;
        }
    }
    return url;
}

bool SdlDesktop::OpenFile(const std::filesystem::path& file) {
    return OpenURL(FileUrl(file));
}

bool SdlDesktop::ShowNotification(const std::string& title, const std::string& text) {
    return notifier_.Show(title, text);
}

bool SdlDesktop::SaveScreenshot(const std::filesystem::path& file) {
    return platform_.SaveScreenshot(file);
}

} // namespace engine
