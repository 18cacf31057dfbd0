// A window's loop left alone sleeps between frames, yet a timed wait still fires in its own frame, a
// click that comes during the sleep is answered in the next frame, and an animation gets every
// frame. The window here keeps its own real time, so nothing depends on the machine's speed.
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/MainLoop.h"
#include "engine/Platform.h"
#include "engine/Tween.h"

#include "engine/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

using namespace engine;

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Frames paced at 60 a second on a clock of its own; a sleep ends at its deadline or when the next
// scripted input comes, whichever is first.
class FakeWindow : public Platform {
public:
    struct Input {
        double at;
        std::function<void()> deliver;
    };
    std::deque<Input> inputs;      // in time order
    std::vector<double> sleepEnds; // when each sleep that passed any time ended
    bool sleptForever = false;     // a sleep with no deadline and no input to come
    double now = 0;

    void PollEvents(World&) override {
        while (!inputs.empty() && inputs.front().at <= now) {
            inputs.front().deliver();
            inputs.pop_front();
        }
    }
    void Render(World&) override {}
    double NextFrameDelta() override {
        now = std::max(now, frameStart_ + kPeriod);
        const double delta = now - frameStart_;
        frameStart_ = now;
        return delta;
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    bool SleepsThroughQuietFrames() const override { return true; }
    double SleepThroughQuietFrames(double seconds) override {
        double until = frameStart_ + seconds;
        if (!inputs.empty()) {
            until = std::min(until, inputs.front().at);
        }
        if (std::isinf(until)) {
            sleptForever = true;
            Application::Quit();
            return 0;
        }
        if (until > now) {
            now = until;
            sleepEnds.push_back(now);
        }
        const double quiet = std::max(0.0, now - frameStart_ - kPeriod);
        frameStart_ += quiet;
        return quiet;
    }

private:
    double frameStart_ = 0;
};

struct LoopFixture : uitest::UiFixture {
    FakeWindow window;
    void TearDown() override {
        Application::Reset();
        UiFixture::TearDown();
    }
};

} // namespace

TEST_F(LoopFixture, SleepsWhenNothingMovesYetTimersInputAndAnimationsKeepTheirFrames) {
    Image* target = ImageBox("Card", 100, 100, 200, 280);
    Button* button = target->GetObject().AddComponent<Button>();

    // A computer player's delay: due 2 s after the start.
    double timerFiredAt = -1;
    Object* bot = world.CreateObject("Bot");
    struct Owner : Component {};
    Owner* owner = bot->AddComponent<Owner>();
    owner->StartTask([](World& w, double& firedAt) -> Task {
        co_await WaitSeconds(2.0);
        firedAt = w.GetClock().Time();
    }(world, timerFiredAt));

    // The click, 1 s in, moves the card for 0.3 s and waits 0.5 s from the moment it came.
    double clickClock = -1, clickReal = -1, afterClickFiredAt = -1, tweenEnd = -1;
    int tweenFrames = 0;
    button->onClick.Add([&] {
        clickClock = world.GetClock().Time();
        clickReal = window.now;
        Sequence::Create()
            .Append(MoveAnchored(target->GetObject(), {500, 100}, 0.3f))
            .OnUpdate([&] { ++tweenFrames; })
            .OnComplete([&] { tweenEnd = world.GetClock().Time(); });
        owner->StartTask([](World& w, double& firedAt) -> Task {
            co_await WaitSeconds(0.5);
            firedAt = w.GetClock().Time();
        }(world, afterClickFiredAt));
    });
    window.inputs.push_back({1.0, [&] {
                                 events.PointerDown(Pixel(200, 200));
                                 events.PointerUp(Pixel(200, 200));
                             }});

    LoopLimits limits;
    limits.maxFrames = 100000;
    limits.stop = [&] { return timerFiredAt >= 0 && afterClickFiredAt >= 0; };
    const std::int64_t frames = RunMainLoop(world, window, limits);

    EXPECT_FALSE(window.sleptForever);
    ASSERT_GE(timerFiredAt, 0) << "the timed wait never fired";
    EXPECT_GE(timerFiredAt, 2.0);
    EXPECT_LT(timerFiredAt, 2.0 + 1.5 * kPeriod) << "the sleep delayed a due timer";

    ASSERT_GE(clickReal, 0) << "the click was never answered";
    EXPECT_DOUBLE_EQ(clickReal, 1.0) << "the click waited for the end of the sleep";
    EXPECT_NEAR(clickClock, 1.0, 1.5 * kPeriod) << "the clock did not pass over the sleep";
    EXPECT_GE(afterClickFiredAt, clickClock + 0.5);
    EXPECT_LT(afterClickFiredAt, clickClock + 0.5 + 1.5 * kPeriod) << "a wait started by the click";

    ASSERT_GE(tweenEnd, 0);
    EXPECT_GE(tweenFrames, static_cast<int>(0.3 / kPeriod) - 1) << "the card skipped frames";
    for (double end : window.sleepEnds) {
        EXPECT_FALSE(end > clickClock + kPeriod && end < tweenEnd)
            << "slept while the card moved, until " << end;
    }
    EXPECT_LT(frames, static_cast<std::int64_t>(2.0 / kPeriod) / 2) << "the loop ran every frame";
    EXPECT_GE(window.sleepEnds.size(), 2u);
}

// With nothing to wait for at all, the loop still stops at its game-time limit rather than sleeping
// for ever.
TEST_F(LoopFixture, ASleepEndsAtTheLoopsTimeLimit) {
    LoopLimits limits;
    limits.maxGameSeconds = 5;
    RunMainLoop(world, window, limits);
    EXPECT_FALSE(window.sleptForever);
    EXPECT_GE(world.GetClock().Time(), 5.0);
    EXPECT_LT(world.GetClock().Time(), 5.0 + 1.5 * kPeriod);
}
