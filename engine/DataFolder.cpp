/*
 * Resolves the data folder lazily from one shared state. The setters only record a choice and
 * clear the ensured flag; the next path() call picks the chosen folder or the default, creates it
 * and keeps the answer until a setter runs again.
 */
#include "engine/DataFolder.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

struct FolderState {
    std::string appName;          // empty: the program's name
    std::filesystem::path chosen; // empty: the default
    std::filesystem::path resolved;
    bool ensured = false;
};

FolderState& state() {
    static FolderState s;
    return s;
}

// Tries HOME, then the password database, then the current directory.
std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no fixed limit, hence the fallback size. The entry's strings
    // live in this buffer, so the returned path copies the folder name before the buffer goes.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A lookup without a matching user still returns 0 and leaves found null, so both are checked.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        return found->pw_dir;
    }
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path DataFolder::defaultPath() {
    const std::string name = appName();
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / name;
    }
    return homeFolder() / ".local" / "share" / name;
}

void DataFolder::setAppName(std::string_view name) {
    FolderState& s = state();
    s.appName = std::string(name);
    s.ensured = false;
}

std::string DataFolder::appName() {
    const std::string& name = state().appName;
    return name.empty() ? std::string(program_invocation_short_name) : name;
}

const std::filesystem::path& DataFolder::path() {
    FolderState& s = state();
    if (!s.ensured) {
        s.resolved = s.chosen.empty() ? defaultPath() : s.chosen;
        std::error_code ec;
        std::filesystem::create_directories(s.resolved, ec);
        if (ec) {
            Log::warning("Cannot create data folder " + s.resolved.string() + ": " + ec.message());
        }
        // Set after a failure too, so creation isn't retried on each call. The returned reference
        // is to shared state: its value changes when a later call resolves another folder.
        s.ensured = true;
    }
    return s.resolved;
}

std::filesystem::path DataFolder::file(std::string_view name) {
    return path() / name;
}

void DataFolder::set(const std::filesystem::path& folder) {
    FolderState& s = state();
    s.chosen = folder;
    s.ensured = false;
}

bool DataFolder::isSet() {
    return !state().chosen.empty();
}

// Saves the choice, not the resolved path, so an unset folder goes back to following the default.
// Nested scopes must end in reverse order to restore correctly.
ScopedDataFolder::ScopedDataFolder(const std::filesystem::path& folder) : previous_(state().chosen) {
    DataFolder::set(folder);
}

ScopedDataFolder::~ScopedDataFolder() {
    DataFolder::set(previous_);
}

} // namespace engine
