#pragma once
// How long a window waits before its next frame: what is left of the frame period since the last one
// began. The first frame comes at once (nothing is on the screen yet), and so does a hurried one
// (Application::HurryNextFrame), but only for a run of at most kMaxHurry seconds: a wait that lasts
// longer waits on the outside world, and going on at once would only spin.

namespace engine {

class FramePacer {
public:
    static constexpr double kMaxHurry = 0.25; // seconds

    // Seconds to sleep before the next frame. `now` is a steady clock's reading in seconds,
    // `sinceLast` the seconds since the last frame began, `period` the frame period (0: unpaced).
    double WaitBefore(double now, double sinceLast, double period, bool hurried);

private:
    bool first_ = true;
    bool hurrying_ = false;
    double hurriedSince_ = 0;
};

} // namespace engine
