#include "engine/MainLoop.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t g_signalled = 0;
extern "C" void OnQuitSignal(int) {
    g_signalled = 1;
}
} // namespace

void InstallQuitSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

std::int64_t RunMainLoop(World& world, Platform& platform, const LoopLimits& limits) {
    std::int64_t frames = 0;
    const double startTime = world.GetClock().Time();
    for (;;) {
        if (g_signalled) {
            Log::info("quit signal received");
            Application::Quit();
        }
        if (Application::QuitRequested()) {
            break;
        }
        if (limits.maxFrames >= 0 && frames >= limits.maxFrames) {
            break;
        }
        if (limits.maxGameSeconds >= 0 && world.GetClock().Time() - startTime >= limits.maxGameSeconds) {
            break;
        }
        if (limits.stop && limits.stop()) {
            break;
        }
        platform.PollEvents(world);
        world.Update(platform.NextFrameDelta());
        platform.Render(world);
        world.EndFrame();
        ++frames;
    }
    Application::NotifyQuit();
    return frames;
}

bool HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file) {
    Log::warning("no picture to save in " + file.string() + ": nothing is drawn without a renderer");
    return false;
}

} // namespace engine
