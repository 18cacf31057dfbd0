/*
 * Feeds a scripted series of frames to a FramePacer and checks the wait it returns before each.
 * One pacer serves a whole case, so a step depends on the hurried and paced frames before it.
 */
#include "engine/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FramePacer;

namespace {

// With no hurry, 0.001 s since the last frame leaves about 0.0157 s of the period to wait, while
// 0.02 s is already past it and gives 0.
struct Step {
    double now;       // seconds
    double sinceLast; // seconds since the last frame began
    bool hurried;
    double wait; // expected
};

struct PacerCase {
    const char* name;
    std::vector<Step> steps;
};

class FramePacing : public ::testing::TestWithParam<PacerCase> {};

constexpr double kPeriod = 1.0 / 60.0;

} // namespace

TEST_P(FramePacing, WaitsForTheRestOfThePeriodUnlessHurried) {
    FramePacer pacer;
    int i = 0;
    for (const Step& s : GetParam().steps) {
        EXPECT_NEAR(pacer.WaitBefore(s.now, s.sinceLast, kPeriod, s.hurried), s.wait, 1e-9) << "step " << i;
        ++i;
    }
}

// In the last case the hurry starts at 0.1, so at 0.11 + kMaxHurry it is past the limit. One
// unhurried step ends it, and the next hurry is served at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacing,
    ::testing::Values(
        PacerCase{"first_frame_at_once_then_paced",
                  {{0.0, 0.0, false, 0.0}, {0.001, 0.001, false, kPeriod - 0.001}, {0.03, 0.02, false, 0.0}}},
        PacerCase{"hurried_frames_at_once_then_paced_again",
                  {{0.0, 0.0, false, 0.0},
                   {0.010, 0.010, true, 0.0},
                   {0.011, 0.001, true, 0.0},
                   {0.012, 0.001, false, kPeriod - 0.001}}},
        // A hurry that lasts past its limit waits on the outside world: paced, not spinning.
        PacerCase{"a_long_hurry_goes_back_to_the_frame_rate",
                  {{0.0, 0.0, false, 0.0},
                   {0.1, 0.001, true, 0.0},
                   {0.1 + FramePacer::kMaxHurry / 2, 0.001, true, 0.0},
                   {0.11 + FramePacer::kMaxHurry, 0.001, true, kPeriod - 0.001},
                   {0.2 + FramePacer::kMaxHurry, 0.001, false, kPeriod - 0.001},
                   {0.3 + FramePacer::kMaxHurry, 0.001, true, 0.0}}}),
    [](const auto& info) { return std::string(info.param.name); });
