#pragma once
// The SDL2 backend: a window the game is played in, or an offscreen picture for screenshots.
//
// The game always lays out a picture of the game screen's size (Screen::current(): the --phone or
// --tablet preset, or the real display's size and density), so it sees the same pixels, density and
// safe area whatever the window is. In a window that picture is fitted, keeping its aspect
// (letterboxed), and pointer positions are mapped back into it. The window starts at the largest
// size that fits the desktop and may be resized freely.
//
// A window is drawn one of two ways, chosen when it opens (the log says which and why):
//   software  our own drawing straight into the window's pixels at the window's own scale; a frame
//             in which nothing changed draws and shows nothing, otherwise only the changed
//             rectangles are drawn and sent to the window. Chosen when there is no GPU device, or
//             when OpenGL turns out to be a software rasteriser (llvmpipe, softpipe, swrast), which
//             is slower than our drawing and costs far more memory; in the first case GL is never
//             loaded.
//   gpu       the accelerated SDL renderer: the game-sized picture is kept in a texture and scaled
//             to the window, and shown again only in frames where something changed (or the window
//             was uncovered or resized).
// SdlPlatformOptions::drawing overrides the choice.
//
// Offscreen there is no window, no input and no sound: frames are drawn by the software renderer into
// memory on a fixed step (with SDL_VIDEODRIVER=offscreen or dummy, or with no display at all).
//
// Window events become app notifications: minimise / restore -> Application::NotifyPause(true/false),
// focus lost / gained -> NotifyFocus, close -> a clean quit. Mouse and touch go to the EventSystem of
// the world being run, and so do Tab, arrows, Enter, Escape (the back key), the editing keys and
// typed text. The focused button is outlined.
//
// Frames are paced to Application::TargetFrameRate() by sleeping (never spinning), on top of vsync
// where the renderer has it; the first frame and hurried ones come at once (FramePacer). When nothing moves
// and nothing waits for a frame, the window sleeps until input or a window event comes, or until the next
// timed wait or delayed sound is due (SleepThroughQuietFrames), instead of waking for every frame.

#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/FramePacer.h"
#include "engine/Platform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlAudioDevice;
class SdlContext;
class SdlRenderer;

enum class DrawingPath { Automatic, Software, Gpu };

struct SdlPlatformOptions {
    // No window: draw into memory (screenshots, tests); frames on a fixed step of `fixedStep` seconds.
    bool offscreen = false;
    double fixedStep = 1.0 / 60.0;
    // Window only: make the game screen the real display's size and density (otherwise the current
    // Screen is kept, e.g. a preset).
    bool useDisplay = false;
    // Window only: open the sound device and install it for every AudioSource (silent without one).
    bool audio = true;
    std::string title{}; // the window title
    // Window only: how to draw (Automatic: measured on this machine, see above).
    DrawingPath drawing = DrawingPath::Automatic;
};

// A picture read back from the last frame: 8-bit R, G, B, A, rows from the top.
struct SdlPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

class SdlPlatform : public Platform {
public:
    // Null (with the reason in the log) when SDL cannot open what was asked for.
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options);
    ~SdlPlatform() override;

    void PollEvents(World& world) override;
    void Render(World& world) override;
    double NextFrameDelta() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool SleepsThroughQuietFrames() const override { return window_ != nullptr; }
    double SleepThroughQuietFrames(double seconds) override;

    bool IsOffscreen() const { return options_.offscreen; }
    // The game screen's size in pixels (the picture that is drawn).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The last frame, as drawn.
    SdlPicture ReadPicture();
    // The event system of the world last polled or rendered (null before the first frame).
    EventSystem* Events() { return events_.get(); }
    SdlRenderer& Renderer() { return *renderer_; }
    // Window only: drawn by our software drawing (true) or the GPU (false), and why.
    bool DrawsInSoftware() const { return windowSoftware_; }
    const std::string& DrawingReason() const { return drawingReason_; }
    // Frames shown in the window so far (a frame in which nothing changed shows nothing).
    std::int64_t Presents() const { return presents_; }

    // Where a picture of game pixels goes in an output of outW x outH: the largest centred rectangle
    // of the same aspect (x, y, w, h).
    static Rect Letterbox(int outW, int outH, int gameW, int gameH);

private:
    explicit SdlPlatform(const SdlPlatformOptions& options);
    bool Open();
    bool MakeTarget();
    void FollowWindow();
    bool MakeSurface();
    bool OpenWindow();
    bool ChooseDrawing();
    void DropRenderer();
    SdlPicture DrawGameSized();
    void RenderWindowSoftware();
    void RenderWindowGpu();
    EventSystem& EventsFor(World& world);
    Vec2 WindowToGame(float x, float y) const;
    void HandleWindowEvent(const SDL_Event& e);
    double FramePeriod() const;

    SdlPlatformOptions options_;
    std::unique_ptr<SdlContext> context_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // offscreen picture
    bool windowSoftware_ = false;    // window: drawn into the window's own surface (owned by SDL)
    std::string drawingReason_;
    bool showAll_ = true; // window: the next frame shows the whole picture (new, uncovered, resized)
    std::int64_t presents_ = 0;
    World* lastWorld_ = nullptr;
    int windowW_ = 0, windowH_ = 0; // the window's size when opened
    int outW_ = 0, outH_ = 0;       // software window: the size drawn for last
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* target_ = nullptr; // window: the game-sized picture
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<EventSystem> events_;
    DrawList list_;
    int width_ = 0, height_ = 0;
    bool drawn_ = false;
    bool minimised_ = false;
    std::int64_t fingerId_ = -1;
    std::uint64_t lastCounter_ = 0;
    FramePacer pacer_;
};

} // namespace engine
