#pragma once
// The game clock: scaled game time (what timed waits and tweens follow) beside real time.

#include <cstdint>

namespace engine {

class Clock {
public:
    double Time() const { return time_; }
    double DeltaTime() const { return delta_; }
    double RealTime() const { return realTime_; }
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    std::int64_t FrameCount() const { return frame_; }

    // 1 is normal speed; 0 holds every timed wait and tween still (frame waits still advance).
    double Rate() const { return rate_; }
    void SetRate(double rate) { rate_ = rate < 0 ? 0 : rate; }

    void Advance(double realDelta) {
        ++frame_;
        unscaledDelta_ = realDelta;
        delta_ = realDelta * rate_;
        realTime_ += realDelta;
        time_ += delta_;
    }

private:
    double time_ = 0;
    double delta_ = 0;
    double realTime_ = 0;
    double unscaledDelta_ = 0;
    double rate_ = 1;
    std::int64_t frame_ = 0;
};

} // namespace engine
