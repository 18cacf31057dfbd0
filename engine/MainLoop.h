#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class World;
class Platform;

struct LoopLimits {
    std::int64_t maxFrames = -1; // stop after this many frames (-1: no limit)
    double maxGameSeconds = -1;  // stop once this much game time has passed (-1: no limit)
    std::function<bool()> stop;  // stop when this says so (e.g. enough matches played)
};

// Runs frames until a limit is reached or a quit is requested (Application::Quit, window closed,
// a signal). Returns the number of frames run, quiet frames left out included (a platform that skips
// them: Platform::SkipsQuietFrames). The caller tears the world down afterwards.
std::int64_t RunMainLoop(World& world, Platform& platform, const LoopLimits& limits);
// The same, also telling how many of those frames were left out.
std::int64_t RunMainLoop(World& world, Platform& platform, const LoopLimits& limits, std::int64_t& skipped);

// SIGINT, SIGTERM and SIGHUP (the terminal went away) become a clean quit request, checked once a
// frame. The handlers do not restart interrupted calls, and the three signals are unblocked. main()
// installs them on its first line, so a signal during start-up is a clean quit as well.
void InstallQuitSignalHandlers();
// Whether one of them has arrived (start-up checks it before the first frame).
bool QuitSignalReceived();

} // namespace engine
