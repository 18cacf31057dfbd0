#pragma once
// When the world next has something to do, asked between two frames.
//
// A frame is quiet when nothing animates, nothing is started, released or loaded, no task waits for
// a frame or a condition that may have come true, and no component polls something frame by frame:
// running it would only move the clock. A loop may then leave such frames out (headless, stepping
// the clock as the frames would have: World::SkipQuietFrame) or sleep through them (a window, until
// input arrives or the wake is due). World::NextWake answers for the whole world; components in the
// frame loop answer for themselves (Component::NextFrameWake), and every part of the answer holds
// only while the world stays as it is, which it does for as long as no frame runs.

#include "engine/Clock.h"

#include <algorithm>
#include <limits>

namespace engine {

struct FrameWake {
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    bool everyFrame = false;  // the next frame must run
    double gameTime = kNever; // else: the first frame whose game time (Clock::Time) reaches this is due
    double realTime = kNever; // or whose real time (Clock::RealTime) reaches this

    // Something runs frame by frame now: the next frame is due.
    static FrameWake EveryFrame() { return {true, kNever, kNever}; }
    // Nothing to do until something else changes the world.
    static FrameWake Idle() { return {}; }
    static FrameWake AtGameTime(double time) { return {false, time, kNever}; }
    static FrameWake AtRealTime(double time) { return {false, kNever, time}; }

    // The earlier of the two.
    FrameWake& Merge(const FrameWake& other) {
        everyFrame = everyFrame || other.everyFrame;
        gameTime = std::min(gameTime, other.gameTime);
        realTime = std::min(realTime, other.realTime);
        return *this;
    }
    // Nothing at all is waited for: no frame is ever due unless something outside the world (input,
    // a window event, another thread's answer) changes it.
    bool Never() const { return !everyFrame && gameTime == kNever && realTime == kNever; }

    // Whether the frame that `clock` would run next, `realDelta` seconds long, is due.
    bool DueNextFrame(const Clock& clock, double realDelta) const {
        if (everyFrame) {
            return true;
        }
        Clock next = clock;
        next.Advance(realDelta);
        return next.Time() >= gameTime || next.RealTime() >= realTime;
    }
    // Real seconds from `clock` until the wake is due: 0 for every frame, infinite for never (a timed
    // wait on game time stands still while the clock's rate is 0).
    double RealSecondsFrom(const Clock& clock) const {
        if (everyFrame) {
            return 0;
        }
        double seconds = std::max(0.0, realTime - clock.RealTime());
        if (gameTime != kNever && clock.Rate() > 0) {
            seconds = std::min(seconds, std::max(0.0, (gameTime - clock.Time()) / clock.Rate()));
        }
        return seconds;
    }
};

} // namespace engine
