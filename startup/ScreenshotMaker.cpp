/*
 * Waits for the end of the frame, saves the screen under a freshly generated name and passes that
 * path to the callback.
 */
#include "startup/ScreenshotMaker.h"

#include "engine/DataFolder.h"
#include "engine/Desktop.h"
#include "engine/Random.h"
#include "engine/Uuid.h"

#include <chrono>
#include <random>

namespace hearts {

namespace {

engine::Random::Generator& GuidSource() {
    // Seeded once, on first use. The clock is mixed in because random_device may be deterministic
    // on some platforms.
    static engine::Random::Generator generator(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

std::string ScreenshotMaker::NewScreenshotPath() {
    return engine::DataFolder::path().string() + "/" + engine::Uuid::NewGuid(GuidSource()).ToString() +
           ".png";
}

// The callback is taken by value so that it lives in the coroutine's own frame across the wait.
engine::Task ScreenshotMaker::CaptureScreenshot(Callback callback) {
    co_await engine::EndOfFrame();
    const std::string path = NewScreenshotPath();
    if (!engine::Desktop::Current().SaveScreenshot(path)) {
        co_return; // the desktop has said why; nothing is shared
    }
    if (callback) {
        callback(path);
    }
}

} // namespace hearts
