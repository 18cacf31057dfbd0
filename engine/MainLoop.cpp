#include "engine/MainLoop.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

#include <csignal>
#include <pthread.h>
#include <signal.h>

namespace engine {

namespace {
volatile std::sig_atomic_t g_signalled = 0;
extern "C" void OnQuitSignal(int) {
    g_signalled = 1;
}
} // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked call returns (EINTR) instead of waiting on
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&quitSignals, signal);
    }
    // A launcher may have started us with these blocked: one sent already arrives now, as a quit.
    ::pthread_sigmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

bool QuitSignalReceived() {
    return g_signalled != 0;
}

std::int64_t RunMainLoop(World& world, Platform& platform, const LoopLimits& limits) {
    std::int64_t skipped = 0;
    return RunMainLoop(world, platform, limits, skipped);
}

std::int64_t RunMainLoop(World& world, Platform& platform, const LoopLimits& limits, std::int64_t& skipped) {
    std::int64_t frames = 0;
    skipped = 0;
    FrameWake wake = FrameWake::EveryFrame(); // asked again after every frame that runs
    const double startTime = world.GetClock().Time();
    int drawnScene = -1; // the scene whose frames are being drawn (its first one is logged)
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
        if (!wake.everyFrame && platform.SleepsThroughQuietFrames()) {
            FrameWake due = wake; // a window sleeps until then, or until input comes
            if (limits.maxGameSeconds >= 0) {
                due.Merge(FrameWake::AtGameTime(startTime + limits.maxGameSeconds));
            }
            if (const double quiet = platform.SleepThroughQuietFrames(due.RealSecondsFrom(world.GetClock()));
                quiet > 0) {
                world.SkipQuietFrame(quiet);
            }
        }
        platform.PollEvents(world);
        const double delta = platform.NextFrameDelta();
        if (platform.SkipsQuietFrames() && !wake.DueNextFrame(world.GetClock(), delta)) {
            world.SkipQuietFrame(delta);
            ++frames;
            ++skipped;
            continue;
        }
        world.Update(delta);
        platform.Render(world);
        if (world.Scenes().ActiveSceneId() != drawnScene) {
            drawnScene = world.Scenes().ActiveSceneId();
            Log::info("first frame of scene " + world.Scenes().ActiveSceneName() + " drawn");
        }
        world.EndFrame();
        ++frames;
        // A scene switched in at the end of this frame has its first frame drawn next, whatever else.
        wake = (platform.SkipsQuietFrames() || platform.SleepsThroughQuietFrames()) &&
                       world.Scenes().ActiveSceneId() == drawnScene
                   ? world.NextWake()
                   : FrameWake::EveryFrame();
    }
    Application::NotifyQuit();
    return frames;
}

bool HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file) {
    Log::warning("no picture to save in " + file.string() + ": nothing is drawn without a renderer");
    return false;
}

} // namespace engine
