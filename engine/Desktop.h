#pragma once
// What the game asks of the desktop it runs on: open a link (web pages, "mailto:"), put text on the
// clipboard, open a file with the desktop's viewer, show a notification, and save the frame just
// drawn as a PNG.
//
// Game code reaches the desktop through Desktop::Current(). With nothing installed (headless runs,
// tests) that is a process-wide RecordingDesktop: every request is recorded and written to the debug
// log, and nothing leaves the process. A window backend installs its own (engine/sdl/SdlDesktop) and
// uninstalls it before it goes. Installed objects are not owned. Main thread only.

#include <filesystem>
#include <string>

namespace engine {

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // Hands `url` to the desktop (browser, mail program). False when the desktop refused it.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    // Opens `file` with the desktop's default program for its type.
    virtual bool OpenFile(const std::filesystem::path& file) = 0;
    // A desktop notification now; false when there is no notification service (nothing is shown).
    virtual bool ShowNotification(const std::string& title, const std::string& text) = 0;
    // Writes the last drawn frame as a PNG at `file`; false (with a log line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

class Desktop {
public:
    // The installed desktop, else the process-wide recorder.
    static IDesktop& Current();
    // Installs `desktop` (null: back to the recorder); returns the one before.
    static IDesktop* Install(IDesktop* desktop);
};

// Installs a desktop for its lifetime, then puts the previous one back.
class ScopedDesktop {
public:
    explicit ScopedDesktop(IDesktop* desktop) : previous_(Desktop::Install(desktop)) {}
    ~ScopedDesktop() { Desktop::Install(previous_); }
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    IDesktop* previous_;
};

} // namespace engine
