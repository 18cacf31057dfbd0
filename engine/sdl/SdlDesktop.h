#pragma once
// The desktop of a window: links and files go to SDL_OpenURL (xdg-open on Linux, which hands
// "mailto:" to the mail program and web links to the browser), text to SDL's clipboard,
// notifications to the session bus, and screenshots to the platform that draws the frames.

#include "engine/Desktop.h"
#include "engine/sdl/DbusNotifier.h"

#include <string>
#include <utility>

namespace engine {

class Platform;

class SdlDesktop : public IDesktop {
public:
    // `appName` is the sender of notifications.
    SdlDesktop(Platform& platform, std::string appName)
        : platform_(platform), notifier_(std::move(appName)) {}

    bool OpenURL(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    bool OpenFile(const std::filesystem::path& file) override;
    bool ShowNotification(const std::string& title, const std::string& text) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // "file://" and the absolute path, percent-encoded where a URL needs it.
    static std::string FileUrl(const std::filesystem::path& file);

private:
    Platform& platform_;
    DbusNotifier notifier_;
};

} // namespace engine
