// The preference store, read from its file.

#include "FuzzSupport.h"

#include "engine/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PreferenceStore store(fuzz::FileWith("prefs.json", data, size));
    // Every key reads as its own type and nothing else.
    (void)store.GetInt("games_played");
    (void)store.GetFloat("AnimationSlowCoef", 1.0f);
    (void)store.GetString("South_name", "You");
    return 0;
}
