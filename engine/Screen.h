#pragma once
// What the game knows about the screen: size in pixels, density, safe area and orientation.
//
// Screen::current() is the one the game reads; the window backend keeps it up to date, the --phone and
// --tablet presets replace it, and tests swap it with ScopedScreen. Main thread only.

#include "engine/Math.h"

namespace engine {

// The platform's orientation numbers, used for both device and screen orientation.
enum class ScreenOrientation : int {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class Screen {
public:
    // A phone-sized portrait screen (the --phone preset), so nothing ever sees a zero-sized screen.
    Screen() : Screen(1080, 2340, 400.0f) {}
    Screen(int width, int height, float dpi);

    // --phone: 1080 x 2340 at 400 dpi, portrait. --tablet: 2048 x 1536 at 264 dpi, landscape left.
    static Screen phonePreset();
    static Screen tabletPreset();
    // --phone-notch: the phone preset with a notch: the top 130 and the bottom 70 pixels are outside
    // the safe area.
    static Screen phoneNotchPreset();

    static Screen& current();
    static void setCurrent(const Screen& screen);

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 1 pixel (a minimised window) are raised to 1.
    void setSize(int width, int height);

    // Dots per inch; 0 means the platform did not report it. Negative or NaN values are stored as 0.
    float dpi() const { return dpi_; }
    void setDpi(float dpi);

    // The part of the screen clear of notches and rounded corners, in pixels from the bottom-left
    // corner; the whole screen unless set. It is kept as set when the size changes.
    Rect safeArea() const;
    void setSafeArea(const Rect& area);
    void clearSafeArea() { hasSafeArea_ = false; }

    // The orientation last forced with setOrientation(); while none is forced (Unknown), portrait when
    // the screen is at least as tall as it is wide, else landscape left. Forcing an orientation does
    // not swap width and height: the backend reports the new size when the window turns.
    ScreenOrientation orientation() const;
    // While the screen follows a window, forcing an orientation also turns the logical screen.
    void setOrientation(ScreenOrientation orientation);
    bool isPortrait() const;

    // A desktop window without a preset: the logical screen is the window's drawable size, except that
    // while a portrait (landscape) orientation is forced a wider (taller) window holds the largest
    // screen of the turned shape, letterboxed. Presets and tests never call this.
    void setWindowSize(int width, int height);
    bool followsWindow() const { return followsWindow_; }

private:
    int width_ = 1;
    int height_ = 1;
    float dpi_ = 0;
    Rect safeArea_;
    bool hasSafeArea_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::Unknown;
    bool followsWindow_ = false;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    void FitWindow();
};

// Makes `screen` the current screen for its lifetime, then puts the previous one back.
class ScopedScreen {
public:
    explicit ScopedScreen(const Screen& screen);
    ~ScopedScreen();
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    Screen previous_;
};

} // namespace engine
