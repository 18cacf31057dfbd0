#pragma once
// A clean world for persistence tests: a fresh temporary data folder, a preference store in it, no
// log echo, the app-wide flags back to their start values, and a World torn down at the end.

#include "common/TempFolder.h"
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

using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;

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
