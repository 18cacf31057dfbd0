/*
 * Checks the description of the display and of the machine the app runs on. A screen derives its
 * orientation and safe area from its size until a value is set by hand, and goes back to deriving
 * them when that is cleared. The current screen and the AppInfo values are process-wide state, so
 * the tests that use them start by setting or resetting them.
 */
#include "engine/AppInfo.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AppInfo;
using engine::Rect;
using engine::ScopedScreen;
using engine::Screen;
using engine::ScreenOrientation;

namespace {

TEST(PlatformScreenTest, PresetsMatchTheCommandLine) {
    Screen phone = Screen::phonePreset();
    EXPECT_EQ(phone.width(), 1080);
    EXPECT_EQ(phone.height(), 2340);
    EXPECT_EQ(phone.dpi(), 400.0f);
    EXPECT_EQ(phone.orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(phone.isPortrait());

    Screen tablet = Screen::tabletPreset();
    EXPECT_EQ(tablet.width(), 2048);
    EXPECT_EQ(tablet.height(), 1536);
    EXPECT_EQ(tablet.dpi(), 264.0f);
    EXPECT_EQ(tablet.orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(tablet.isPortrait());
}

TEST(PlatformScreenTest, OrientationFollowsTheShapeUntilForced) {
    Screen s(1920, 1080, 96);
    EXPECT_EQ(s.orientation(), ScreenOrientation::LandscapeLeft);
    s.setSize(1080, 1920);
    EXPECT_EQ(s.orientation(), ScreenOrientation::Portrait);
    // A square counts as portrait: only a width greater than the height gives landscape.
    s.setSize(800, 800);
    EXPECT_EQ(s.orientation(), ScreenOrientation::Portrait);

    s.setOrientation(ScreenOrientation::PortraitUpsideDown);
    s.setSize(1920, 1080); // forcing sticks whatever the size
    EXPECT_EQ(s.orientation(), ScreenOrientation::PortraitUpsideDown);
    EXPECT_TRUE(s.isPortrait());
    EXPECT_EQ(s.width(), 1920); // and does not swap the sides

    // Unknown ends the forcing, so the 1920 x 1080 size decides again.
    s.setOrientation(ScreenOrientation::Unknown);
    EXPECT_EQ(s.orientation(), ScreenOrientation::LandscapeLeft);
    // Pins the number, so a change that shifts this enumerator's value fails here.
    EXPECT_EQ(static_cast<int>(ScreenOrientation::LandscapeLeft), 3);
}

TEST(PlatformScreenTest, SafeAreaIsTheWholeScreenUntilSet) {
    Screen s(1080, 2340, 400);
    EXPECT_EQ(s.safeArea(), (Rect{0, 0, 1080, 2340}));
    s.setSize(1000, 2000);
    EXPECT_EQ(s.safeArea(), (Rect{0, 0, 1000, 2000}));
    s.setSafeArea(Rect{0, 60, 1000, 1880});
    // A safe area set by hand does not follow the size: it stays 1000 wide on a screen now 1200
    // wide.
    s.setSize(1200, 2000);
    EXPECT_EQ(s.safeArea(), (Rect{0, 60, 1000, 1880}));
    s.clearSafeArea();
    EXPECT_EQ(s.safeArea(), (Rect{0, 0, 1200, 2000}));
}

TEST(PlatformScreenTest, DegenerateValuesAreKeptUsable) {
    // Sizes below 1 become 1, and a NaN or negative dpi becomes 0. NaN compares false with every
    // number, so a plain "less than 0" test would not catch it.
    Screen s(0, -5, NAN); // e.g. a minimised window that reports nothing
    EXPECT_EQ(s.width(), 1);
    EXPECT_EQ(s.height(), 1);
    EXPECT_EQ(s.dpi(), 0.0f);
    s.setDpi(-3);
    EXPECT_EQ(s.dpi(), 0.0f);
    Screen fallback;
    EXPECT_GT(fallback.width(), 0);
    EXPECT_GT(fallback.dpi(), 0.0f);
}

TEST(PlatformScreenTest, ScopedScreenReplacesAndRestoresTheCurrentOne) {
    Screen::setCurrent(Screen::phonePreset());
    {
        ScopedScreen scope(Screen::tabletPreset());
        EXPECT_EQ(Screen::current().width(), 2048);
        // Changes the scoped screen in place. The change goes with the scope, so the width reads
        // 2048, 640, then 1080 again.
        Screen::current().setSize(640, 480);
        EXPECT_EQ(Screen::current().width(), 640);
    }
    EXPECT_EQ(Screen::current().width(), 1080);
    EXPECT_EQ(Screen::current().orientation(), ScreenOrientation::Portrait);
}

TEST(PlatformAppInfoTest, DetectsTheMachineAndCanBeSetAndReset) {
    AppInfo::reset();
    EXPECT_EQ(AppInfo::deviceModel(), "Desktop");
    EXPECT_EQ(AppInfo::deviceType(), "Desktop");
    EXPECT_EQ(AppInfo::version(), "0.0.0");
#ifdef __linux__
    EXPECT_EQ(AppInfo::platformName(), "Linux");
    // With position 0, rfind can only match at the start, so this is a prefix test.
    EXPECT_EQ(AppInfo::operatingSystem().rfind("Linux ", 0), 0u) << AppInfo::operatingSystem();
#endif
    // These values depend on the machine, so the test checks only that they are filled in.
    EXPECT_GT(AppInfo::systemMemoryMB(), 0);
    EXPECT_GT(AppInfo::processorCount(), 0);
    EXPECT_FALSE(AppInfo::processorType().empty());

    AppInfo::setVersion("1.2.3");
    AppInfo::setDeviceModel("Test rig");
    AppInfo::setSystemMemoryMB(512);
    AppInfo::setGraphicsDeviceName("software");
    EXPECT_EQ(AppInfo::version(), "1.2.3");
    EXPECT_EQ(AppInfo::deviceModel(), "Test rig");
    EXPECT_EQ(AppInfo::systemMemoryMB(), 512);
    EXPECT_EQ(AppInfo::graphicsDeviceName(), "software");

    AppInfo::reset();
    EXPECT_EQ(AppInfo::version(), "0.0.0");
    EXPECT_EQ(AppInfo::deviceModel(), "Desktop");
    EXPECT_TRUE(AppInfo::graphicsDeviceName().empty());
}

} // namespace
