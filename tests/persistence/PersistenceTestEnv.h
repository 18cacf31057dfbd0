#pragma once
// A clean world for persistence tests: a fresh temporary data folder, a preference store in it, no
// log echo, the app-wide flags back to their start values, and a World torn down at the end.

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "persistence/Singleton.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace persistence_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hearts-persistence-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            std::abort();
        }
        path_ = name.data();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Members are built in order: folder, data folder, prefs, then the world (torn down first).
class Env {
public:
    Env() : dataFolder_(folder.path()) {
        engine::Log::setEcho(false);
        engine::Application::Reset();
        hearts::SingletonBase::ResetStaticState();
        prefs = std::make_unique<engine::ScopedPreferenceStore>(folder / "prefs.json");
        world = std::make_unique<engine::World>();
    }
    ~Env() {
        world.reset();
        prefs.reset();
        engine::Application::Reset();
        hearts::SingletonBase::ResetStaticState();
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    // A restart of the program: the world is torn down (services write on destruction), the
    // preference store is saved and read again from its file, and a new world is made.
    void Restart() {
        world.reset();
        prefs.reset();
        engine::Application::Reset();
        hearts::SingletonBase::ResetStaticState();
        prefs = std::make_unique<engine::ScopedPreferenceStore>(folder / "prefs.json");
        world = std::make_unique<engine::World>();
    }

    std::filesystem::path SavePath() const { return folder / "save.json"; }
    void Frame() { world->Frame(1.0 / 60.0); }

    TempFolder folder;

private:
    engine::ScopedDataFolder dataFolder_;

public:
    std::unique_ptr<engine::ScopedPreferenceStore> prefs;
    std::unique_ptr<engine::World> world;
};

} // namespace persistence_test
