/*
 * Runs the prize wheel and the screenshot routine in a full test world, frame by frame. A helper
 * builds a panel holding the wheel, its picture and the text that names the prize; the tests then
 * start a spin, step frames and compare the picture's angle, the prize event and the text with the
 * chosen prize. The test environment has to be created before the helper, whose objects live in
 * its world. Captures run as tasks on a bare component and report through a callback, so those
 * tests step a frame before they look.
 */
#include "startup/FortuneWheel.h"
#include "startup/ScreenshotMaker.h"
#include "startup/TryFortunePanelUI.h"

#include "StartupTestEnv.h"

#include "engine/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using hearts::FortuneWheel;
using hearts::ScreenshotMaker;
using hearts::TryFortunePanelUI;
using Prize = FortuneWheel::PrizeType;

namespace {

// The world owns the objects, and the pointers here only refer to them. The prize listener
// captures this struct's address, so a Wheel must stay where it was built for as long as its wheel
// can spin.
struct Wheel {
    explicit Wheel(startup_test::Env& env, int prizeCount = 8) {
        // While this scope is open the new components are not yet awoken, so they first run with
        // the prizes, curves and times already filled in.
        engine::World::BuildScope build(*env.world);
        engine::Object* panelObject = env.world->CreateUIObject("Panel");
        picture = env.world->CreateUIObject("Wheel", panelObject);
        wheel = panelObject->AddComponent<FortuneWheel>();
        wheel->wheel = picture;
        for (int i = 0; i < prizeCount; ++i) {
            // Keys start at 10 so that a key can't be mistaken for an index: key 12 is sector 2.
            // The tests get the index back with key - 10.
            wheel->prizes.push_back({10 + i, static_cast<Prize>(i % 8)});
        }
        wheel->animationCurves = FortuneWheel::DefaultCurves();
        wheel->minSpinTime = 3;
        wheel->maxSpinTime = 6;
        panel = panelObject->AddComponent<TryFortunePanelUI>();
        panel->fortuneWheel = wheel;
        panel->prizeText = env.world->CreateUIObject("Prize", panelObject)->AddComponent<engine::Text>();
        wheel->onPrize.Add([this](Prize p) { heard.push_back(p); });
    }
    engine::Object* picture = nullptr;
    FortuneWheel* wheel = nullptr;
    TryFortunePanelUI* panel = nullptr;
    std::vector<Prize> heard;
};

float Angle(engine::Object* o) {
    return o->GetTransform().LocalEulerAngles().z;
}

// Seven prizes show the rounding: 360 / 7 is 51.43, and the sector has to be 51.
TEST(WheelTest, SectorsAreWholeDegrees) {
    for (auto [count, angle] : {std::pair{8, 45.0f}, std::pair{7, 51.0f}, std::pair{3, 120.0f}}) {
        startup_test::Env env;
        Wheel w(env, count);
        env.Frame();
        EXPECT_EQ(w.wheel->AnglePerItem(), angle);
    }
}

TEST(WheelTest, ASpinStopsInTheMiddleOfThePrizeAndThePanelAnnouncesIt) {
    startup_test::Env env;
    Wheel w(env);
    env.world->GetClock().SetRate(0); // the start panel holds the game clock: the wheel still turns
    env.Frame();
    std::set<int> durations;
    for (int spin = 0; spin < 12; ++spin) {
        w.wheel->Spin();
        ASSERT_TRUE(w.wheel->Spinning());
        const int key = w.wheel->CurrentPrizeKey();
        const int seconds = w.wheel->RandomTime();
        durations.insert(seconds);
        w.wheel->Spin(); // ignored while it runs
        EXPECT_EQ(w.wheel->CurrentPrizeKey(), key);
        float last = Angle(w.picture);
        int frames = 0;
        // The longest spin is 5 s, or 300 frames, so the limit of 400 only ends the loop when a
        // wheel fails to stop.
        while (w.wheel->Spinning() && frames < 400) {
            env.Frame(1.0 / 60.0);
            ++frames;
            // Angles read back within 0..360: a step forward is less than half a turn.
            EXPECT_LT(std::fmod(Angle(w.picture) - last + 720.0f, 360.0f), 180.0f) << "it only turns forward";
            last = Angle(w.picture);
        }
        EXPECT_NEAR(frames, seconds * 60, 2);
        const int index = key - 10;
        // Sectors are 45 degrees wide and the wheel stops at a middle: key 12 gives index 2 and
        // 22.5 + 90 = 112.5 degrees.
        EXPECT_NEAR(Angle(w.picture), 22.5f + 45.0f * static_cast<float>(index), 1e-3f);
        // One event for each spin: the second Spin call made while the wheel ran must not add
        // another.
        ASSERT_EQ(w.heard.size(), static_cast<std::size_t>(spin + 1));
        EXPECT_EQ(w.heard.back(), static_cast<Prize>(index));
        EXPECT_EQ(w.panel->prizeText->text,
                  "You won " + FortuneWheel::ToString(static_cast<Prize>(index)) + "!");
    }
    // The upper limit of 6 is itself not drawn. Twelve fair draws from three values would all
    // agree about once in 177,000 runs, so the check for two different durations hardly ever fails
    // by chance.
    EXPECT_THAT(durations, testing::IsSubsetOf({3, 4, 5}));
    EXPECT_GE(durations.size(), 2u);
}

TEST(WheelTest, AHiddenPanelHearsNoPrize) {
    startup_test::Env env;
    Wheel w(env);
    env.Frame();
    w.panel->SetEnabled(false);
    w.wheel->Spin();
    // 400 frames are about 6.7 s, longer than any spin, so the wheel has stopped by now.
    env.Frames(400);
    // Only the panel is disabled. The wheel still raises its event, which the helper's own
    // listener records, while the text stays empty.
    EXPECT_EQ(w.heard.size(), 1u);
    EXPECT_EQ(w.panel->prizeText->text, "");
}

TEST(ScreenshotTest, APictureGoesToTheDataFolderUnderANewGuid) {
    startup_test::Env env;
    // Writes a small text file where the picture would go, so that the check for an existing file
    // has something to find.
    env.desktop->screenshotWriter = [](const std::filesystem::path& file) {
        test_support::WriteText(file, "png");
        return true;
    };
    auto* host = env.world->CreateObject("Host")->AddComponent<engine::Component>();
    std::vector<std::string> paths;
    host->StartTask(ScreenshotMaker::CaptureScreenshot([&](const std::string& p) { paths.push_back(p); }));
    // Both captures end in the same frame, so the names can't be told apart by time alone.
    host->StartTask(ScreenshotMaker::CaptureScreenshot([&](const std::string& p) { paths.push_back(p); }));
    EXPECT_TRUE(paths.empty()) << "taken at the end of the frame";
    env.Frame();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NE(paths[0], paths[1]);
    for (const std::string& p : paths) {
        EXPECT_THAT(
            p, testing::MatchesRegex(env.folder.path().string() +
                                     "/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.png"));
        EXPECT_TRUE(std::filesystem::exists(p));
    }
}

// No screenshotWriter is set here, so the capture doesn't succeed. The request is still recorded
// once, and the second frame shows that it isn't repeated.
TEST(ScreenshotTest, AFailedWriteSharesNothing) {
    startup_test::Env env;
    auto* host = env.world->CreateObject("Host")->AddComponent<engine::Component>();
    bool called = false;
    host->StartTask(ScreenshotMaker::CaptureScreenshot([&](const std::string&) { called = true; }));
    env.Frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(env.desktop->Of("screenshot").size(), 1u);
}

} // namespace
