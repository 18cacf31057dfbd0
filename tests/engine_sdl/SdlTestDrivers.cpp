// The tests draw and play without a display or a sound card, also when run by hand.
#include <cstdlib>

namespace {
struct Drivers {
    Drivers() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} const g_drivers;
} // namespace
