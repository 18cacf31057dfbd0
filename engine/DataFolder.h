#pragma once
// The app's per-user writable folder: save file, preferences, debug log, screenshots.
//
// Default: $XDG_DATA_HOME/<app name> when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/<app name> (the home folder from $HOME, else from the password database). The app
// gives its name with setAppName (the program's own name until then). `--data-dir` and tests replace
// the folder with set(). The folder is created the first time path() is asked for after each set() or
// setAppName(). Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // The folder, created when missing (a failure is logged once and the path is still returned:
    // writers report their own failure).
    static const std::filesystem::path& path();
    // path() / name, e.g. file("prefs.json").
    static std::filesystem::path file(std::string_view name);

    // Uses `folder` from now on; an empty path goes back to the default.
    static void set(const std::filesystem::path& folder);
    static bool isSet();

    // The app's folder name under the user's data folder (one path component, e.g. "hearts").
    static void setAppName(std::string_view name);
    static std::string appName();

    // The default folder from the environment, without creating it.
    static std::filesystem::path defaultPath();
};

// Points the data folder at `folder` for its lifetime (tests), then restores the previous choice.
class ScopedDataFolder {
public:
    explicit ScopedDataFolder(const std::filesystem::path& folder);
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

private:
    std::filesystem::path previous_; // empty: the default
};

} // namespace engine
