/*
 * Describes one logical screen and keeps the process-wide instance that the game reads. Size and
 * density are cleaned on the way in, so sides are at least 1 and the density is not negative. Once
 * a window size has been reported, the logical size is derived from that window and the forced
 * orientation, and it is worked out again when either is set.
 */
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

Screen::Screen(int width, int height, float dpi) {
    setSize(width, height);
    setDpi(dpi);
}

Screen Screen::phonePreset() {
    Screen s(1080, 2340, 400.0f);
    s.setOrientation(ScreenOrientation::Portrait);
    return s;
}

Screen Screen::phoneNotchPreset() {
    Screen s = phonePreset();
    // The rectangle starts 70 above the bottom and is 2340 - 70 - 130 = 2140 tall, so its top edge
    // is at 2210, 130 below the top of the screen.
    s.setSafeArea({0, 70, 1080, 2340 - 70 - 130});
    return s;
}

Screen Screen::tabletPreset() {
    Screen s(2048, 1536, 264.0f);
    s.setOrientation(ScreenOrientation::LandscapeLeft);
    return s;
}

Screen& Screen::current() {
    static Screen screen;
    return screen;
}

// Assigns into the one static object, so references already taken from current() stay valid and
// see the new values.
void Screen::setCurrent(const Screen& screen) {
    current() = screen;
}

void Screen::setSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

void Screen::setDpi(float dpi) {
    dpi_ = (std::isnan(dpi) || dpi < 0) ? 0.0f : dpi;
}

Rect Screen::safeArea() const {
    if (hasSafeArea_) {
        return safeArea_;
    }
    return Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::setSafeArea(const Rect& area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

ScreenOrientation Screen::orientation() const {
    if (orientation_ != ScreenOrientation::Unknown) {
        return orientation_;
    }
    return height_ >= width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::setOrientation(ScreenOrientation orientation) {
    orientation_ = orientation;
    if (followsWindow_) {
        FitWindow();
    }
}

void Screen::setWindowSize(int width, int height) {
    followsWindow_ = true;
    windowWidth_ = width < 1 ? 1 : width;
    windowHeight_ = height < 1 ? 1 : height;
    FitWindow();
}

void Screen::FitWindow() {
    const int w = windowWidth_, h = windowHeight_;
    const bool forcedPortrait =
        orientation_ == ScreenOrientation::Portrait || orientation_ == ScreenOrientation::PortraitUpsideDown;
    const bool forcedLandscape =
        orientation_ == ScreenOrientation::LandscapeLeft || orientation_ == ScreenOrientation::LandscapeRight;
    if ((forcedPortrait && w > h) || (forcedLandscape && h > w)) {
        // The window turned a quarter: its short side becomes the long one, scaled to fit.
        const long long longSide = std::max(w, h), shortSide = std::min(w, h);
        // Keeps the turned window's proportions: portrait forced in a 1600 x 900 window gives 900
        // * 900 / 1600 = 506, so the screen is 506 x 900. The long long operands keep the product
        // from overflowing an int, and setSize raises a result of 0 to 1.
        const int fitted = static_cast<int>(shortSide * shortSide / longSide);
        if (forcedPortrait) {
            setSize(fitted, h);
        } else {
            setSize(w, fitted);
        }
    } else {
        setSize(w, h);
    }
}

bool Screen::isPortrait() const {
    ScreenOrientation o = orientation();
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

// Copies the whole previous screen, so nested scopes unwind correctly as long as they end in
// reverse order.
ScopedScreen::ScopedScreen(const Screen& screen) : previous_(Screen::current()) {
    Screen::setCurrent(screen);
}

ScopedScreen::~ScopedScreen() {
    Screen::setCurrent(previous_);
}

} // namespace engine
