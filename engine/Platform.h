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
    // Whether the main loop may leave out quiet frames (see FrameWake.h), stepping the clock as they
    // would have: only where no input arrives and nobody watches the frames.
    virtual bool SkipsQuietFrames() const { return false; }
    // Whether the main loop may instead sleep through quiet frames in real time (a window).
    virtual bool SleepsThroughQuietFrames() const { return false; }
    // Between frames, when nothing in the world has to run until `seconds` of real time after the
    // last frame began (infinity: until something outside the world changes it): sleeps until then
    // or until input or a window event comes, whichever is first. Returns the seconds the clock
    // must pass over before the next frame, which then runs as an ordinary one (its input, tweens
    // and timed waits start from the moment the input came).
    virtual double SleepThroughQuietFrames(double seconds) {
        (void)seconds;
        return 0;
    }
};

// No window and no audio: the same frames as a window would run, one fixed step each, never sleeping.
// Frames in which nothing would happen are left out unless `everyFrame` is set; the game clock, the
// frame count and every game played come out the same either way.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(double step = 1.0 / 60.0, bool everyFrame = false)
        : step_(step), everyFrame_(everyFrame) {}
    void PollEvents(World&) override {}
    void Render(World&) override {}
    double NextFrameDelta() override { return step_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool SkipsQuietFrames() const override { return !everyFrame_; }

private:
    double step_;
    bool everyFrame_;
};

} // namespace engine
