#pragma once
// The app's per-user writable folder: save file, preferences, debug log, screenshots.
//
// Default: $XDG_DATA_HOME/hearts when XDG_DATA_HOME is an absolute path, else ~/.local/share/hearts
// (the home folder from $HOME, else from the password database). `--data-dir` and tests replace it with
// set(). The folder is created the first time path() is asked for after each set(). Main thread only.

#include <filesystem>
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
