/*
 * Works out the sleep before each frame, letting hurried runs skip it briefly.
 */
#include "engine/FramePacer.h"

namespace engine {

double FramePacer::WaitBefore(double now, double sinceLast, double period, bool hurried) {
    if (first_) {
        first_ = false;
        return 0;
    }
    if (hurried) {
        if (!hurrying_) {
            hurrying_ = true;
            // Set once per run, so steady hurrying cannot extend its own limit.
            hurriedSince_ = now;
        }
        if (now - hurriedSince_ < kMaxHurry) {
            return 0;
        }
    } else {
        hurrying_ = false;
    }
    return period > sinceLast ? period - sinceLast : 0;
}

} // namespace engine
