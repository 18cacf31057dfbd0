#pragma once
// What the main loop needs of a backend: events in, a picture out, and the pace of frames.
// HeadlessPlatform (no window, no audio) runs frames as fast as the work allows on a fixed step;
// the SDL backend (engine/sdl) opens a window, or draws offscreen for screenshots.

#include <filesystem>
#include <string>

namespace engine {

class World;

class Platform {
public:
    virtual ~Platform() = default;
    // Reads input and window events, feeding them to the world (pointer, keys, pause, focus, quit).
    virtual void PollEvents(World& world) = 0;
    // Draws the world's user interface and shows it.
    virtual void Render(World& world) = 0;
    // Seconds of real time for the next frame: measured (and paced to the target frame rate) in a
    // window, a fixed step headless.
    virtual double NextFrameDelta() = 0;
    // Writes the last drawn frame as a PNG; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

// No window and no audio: the same frames as a window would run, one fixed step each, never sleeping.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(double step = 1.0 / 60.0) : step_(step) {}
    void PollEvents(World&) override {}
    void Render(World&) override {}
    double NextFrameDelta() override { return step_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;

private:
    double step_;
};

} // namespace engine
