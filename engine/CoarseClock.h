#pragma once
// A steady clock for spacing things out by seconds (saves, retries), read every frame: where the
// system offers one, the coarse monotonic clock, which is read from memory without asking the
// hardware for the time (a few milliseconds of resolution); else std::chrono::steady_clock.

#include <chrono>
#include <ctime>

namespace engine {

struct CoarseClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CoarseClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
#ifdef CLOCK_MONOTONIC_COARSE
        timespec t{};
        if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) == 0) {
            return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
        }
#endif
        return time_point(
            std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()));
    }
};

} // namespace engine
