#pragma once

#include "persistence/Singleton.h"

namespace hearts {

// Counts app launches under "launch_count". Kept across scenes; it counts once, on its first frame,
// so it must be created at start-up before the start-up logic reads the count (1 = first launch).
class LaunchCounter : public Singleton<LaunchCounter> {
public:
    static constexpr const char* kLaunchCountKey = "launch_count";

    // 0 when missing.
    static int LaunchCount();
    static void SetLaunchCount(int count);

protected:
    void Start() override;
};

} // namespace hearts
