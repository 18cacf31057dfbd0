/*
 * Checks which retention event a launch logs, given the local dates of the launches before it.
 * LaunchOn plays one launch; the preferences carry the day counter and the last date from one
 * launch to the next, so a run is a series of LaunchOn calls on the same Env. The parameterised
 * runs build their history by real launches, while the test of days 30 and 90 writes the stored
 * values directly.
 */
#include "startup/RetentionController.h"

#include "StartupTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hearts::LocalClock;
using hearts::RetentionController;
using startup_test::At;

namespace {

// Launches the game on a given local date: a new process whose retention service runs its evaluation
// two seconds after it starts. Returns the events logged by that launch.
std::vector<std::string> LaunchOn(startup_test::Env& env, hearts::LocalTime day) {
    env.Restart();
    LocalClock::Set(day);
    // Cleared so that the returned list holds this launch's events and none from earlier ones.
    env.analytics.events.clear();
    env.world->CreateObject("Retention")->AddComponent<RetentionController>();
    env.Frames(60, 1.0 / 60.0); // one second: not yet
    EXPECT_TRUE(env.analytics.events.empty());
    // Together with the first 60 frames this makes 130, or about 2.17 seconds, a little past the
    // two-second wait.
    env.Frames(70, 1.0 / 60.0);
    return env.analytics.events;
}

TEST(RetentionTest, TheFirstDayLogsDayZeroAndStoresTheRun) {
    startup_test::Env env;
    EXPECT_EQ(LaunchOn(env, At(2026, 12, 23)), std::vector<std::string>{"d0_retention"});
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(env.Prefs().GetInt("Counter", -1), 1);
    EXPECT_EQ(env.Prefs().GetInt("SendStatus", -1), 1);
    EXPECT_EQ(env.Prefs().GetInt("Year"), 2026);
    EXPECT_EQ(env.Prefs().GetInt("Month"), 12);
    EXPECT_EQ(env.Prefs().GetInt("Day"), 23);
    // A second launch on the same day logs nothing.
    EXPECT_TRUE(LaunchOn(env, At(2026, 12, 23, 23, 59)).empty());
}

struct Run {
    const char* name;
    std::vector<int> dayOffsets; // days after 2026-12-20 of each launch, in order
    std::vector<std::string> lastLaunchEvents;
};

class RetentionRuns : public testing::TestWithParam<Run> {};

TEST_P(RetentionRuns, TheLastLaunchLogsWhatTheRunHasReached) {
    startup_test::Env env;
    std::vector<std::string> last;
    for (int offset : GetParam().dayOffsets) {
        // Adding days crosses month and year ends: offset 10 is 30 December and offset 13 is 2
        // January 2027.
        last = LaunchOn(env, At(2026, 12, 20) + std::chrono::days(offset));
    }
    EXPECT_EQ(last, GetParam().lastLaunchEvents);
}

// A step of one day carries the run on, and a larger gap starts it again at day zero: after {0, 1,
// 2} a launch on offset 3 would log d3, but one on offset 5 logs d0.
INSTANTIATE_TEST_SUITE_P(Days, RetentionRuns,
                         testing::Values(Run{"NextDay", {0, 1}, {"d1_retention"}},
                                         Run{"ThirdDayLogsNothing", {0, 1, 2}, {}},
                                         Run{"FourthDay", {0, 1, 2, 3}, {"d3_retention"}},
                                         Run{"EighthDay", {0, 1, 2, 3, 4, 5, 6, 7}, {"d7_retention"}},
                                         Run{"TwoDaysLaterStartsAgain", {0, 2}, {"d0_retention"}},
                                         Run{"GapInTheMiddle", {0, 1, 2, 5}, {"d0_retention"}},
                                         Run{"AcrossTheNewYear", {10, 11, 12, 13}, {"d3_retention"}},
                                         // The clock moved back a day: neither a reset nor a skip.
                                         Run{"DateMovesBack", {1, 0}, {"d1_retention"}}),
                         [](const testing::TestParamInfo<Run>& info) {
                             return std::string(info.param.name);
                         });

TEST(RetentionTest, ThirtiethAndNinetiethDaysOfARun) {
    for (int counter : {30, 90}) {
        startup_test::Env env;
        env.Prefs().SetInt("Counter", counter);
        env.Prefs().SetInt("SendStatus", 1);
        env.Prefs().SetInt("Year", 2026);
        env.Prefs().SetInt("Month", 12);
        // The day before the launch below, so that launch continues the run instead of starting a
        // new one.
        env.Prefs().SetInt("Day", 22);
        // LaunchOn begins with a restart, so the made-up run is saved first, as a finished process
        // would have left it.
        env.Prefs().Save();
        EXPECT_EQ(LaunchOn(env, At(2026, 12, 23)),
                  std::vector<std::string>{"d" + std::to_string(counter) + "_retention"});
        // The event carries the counter as it stood before the launch, and the launch then raises
        // it: 30 logs d30_retention and leaves 31.
        EXPECT_EQ(env.Prefs().GetInt("Counter"), counter + 1);
    }
}

} // namespace
