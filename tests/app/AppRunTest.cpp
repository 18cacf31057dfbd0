/*
 * Runs the whole application inside the test process, without a window, and judges it by its exit
 * code and the files it leaves in a temporary data folder. The tests cover repeatable seeded play,
 * resuming a stored match, cleaning up after an early stop, and the scenes opened at start-up. The
 * session log in memory goes on growing from one run to the next, so tests that compare logs note
 * its size before a run and cut that much off the file afterwards.
 */
#include "app/App.h"
#include "common/TempFolder.h"

#include "core/GameServices.h"
#include "core/SessionLogger.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

using TempDir = test_support::TempFolder;

// Builds new options on each call, so two runs differ only in the arguments. Returns the
// application's exit code.
int RunGame(const fs::path& dataDir, const std::string& sessionLog, std::uint64_t seed,
            std::int64_t matches) {
    hearts::AppOptions o;
    o.dataDir = dataDir.string();
    o.headless = true;
    o.autoplay = true;
    o.matches = matches;
    o.seed = seed;
    o.sessionLog = sessionLog;
    return hearts::App(o).Run();
}

} // namespace

// The session log is the whole process's: each run's part is what it appended.
std::string RunPart(const fs::path& file, std::size_t before) {
    auto text = engine::readFile(file);
    // A missing file, or one shorter than the noted size, gives an empty string and no exception
    // from substr.
    return text && text->size() >= before ? text->substr(before) : std::string();
}

TEST(AppRunTest, SeededHeadlessRunsRepeatAndLeaveAGoodSaveFile) {
    // Two folders, so the second run starts from nothing and does not resume the first one's save.
    TempDir a, b;
    std::size_t before = hearts::SessionLogger::GetLog().size();
    ASSERT_EQ(RunGame(a.path(), (a.path() / "session.log").string(), 11, 1), 0);
    std::string partA = RunPart(a.path() / "session.log", before);
    // Noted again, because the first run has made the process-wide log longer.
    before = hearts::SessionLogger::GetLog().size();
    ASSERT_EQ(RunGame(b.path(), (b.path() / "session.log").string(), 11, 1), 0);
    std::string partB = RunPart(b.path() / "session.log", before);
    // A search with rfind from position 0 can match only at the start, so this checks that the
    // run's part begins with round 1.
    EXPECT_EQ(partA.rfind("\n[ROUND-1]", 0), 0u);
    // EXPECT_TRUE on a comparison keeps two whole logs out of the failure message.
    EXPECT_TRUE(partA == partB) << "two runs with the same seed played differently";
    EXPECT_TRUE(fs::exists(a.path() / "save.json"));
    EXPECT_TRUE(fs::exists(a.path() / "prefs.json"));
}

// Leaving out the frames in which nothing would happen changes nothing of the game: the same plays,
// the same save and preferences, stopped at the same point by a frame or a game time limit.
TEST(AppRunTest, QuietFramesLeftOutPlayTheSameGame) {
    struct Case {
        const char* what;
        std::int64_t frames;
        double seconds;
    };
    // Each case sets one limit and leaves the other at -1, so both ways of stopping are tried.
    const Case cases[] = {
        {"stopped after 5000 frames, inside a hand", 5000, -1},
        {"stopped after 150 seconds of game time", -1, 150},
    };
    struct Played {
        std::string log, save, prefs;
        // The -1 stays if the summary line cannot be read, and the checks on skipped frames then
        // fail.
        long long frames = -1, skipped = -1;
    };
    auto play = [](const Case& c, bool everyFrame) {
        TempDir dir;
        hearts::AppOptions o;
        o.dataDir = dir.path().string();
        o.headless = true;
        o.autoplay = true;
        o.seed = 21;
        o.frames = c.frames;
        o.seconds = c.seconds;
        o.everyFrame = everyFrame;
        o.sessionLog = (dir.path() / "session.log").string();
        const std::size_t before = hearts::SessionLogger::GetLog().size();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns one.
        EXPECT_EQ(hearts::App(o).Run(), 0);
        Played p;
        p.log = RunPart(dir.path() / "session.log", before);
        p.save = engine::readFile(dir.path() / "save.json").value_or("");
        p.prefs = engine::readFile(dir.path() / "prefs.json").value_or("");
        const std::string debug = engine::readFile(dir.path() / "debug.log").value_or("");
        // Finds the summary by its ending, then goes back to the "[info] " that opens the line.
        // From "[info] 5000 frames, 3000 of them quiet ones left out" the scan would take 5000 and
        // 3000.
        const std::size_t line = debug.rfind("[info] ", debug.find(" of them quiet ones left out"));
        if (line != std::string::npos) {
            std::sscanf(debug.c_str() + line, "[info] %lld frames, %lld", &p.frames, &p.skipped);
        }
        return p;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The run that draws every frame is the reference for the shortened one.
        const Played all = play(c, true);
        const Played quiet = play(c, false);
        // Makes sure cards were played, since two empty logs would also compare equal.
        EXPECT_NE(all.log.find("PLAY:"), std::string::npos);
        EXPECT_TRUE(quiet.log == all.log) << "the plays differ";
        EXPECT_TRUE(quiet.save == all.save) << "the save files differ";
        EXPECT_TRUE(quiet.prefs == all.prefs) << "the preferences differ";
        // The total includes the frames left out, so it must match although fewer were really run.
        EXPECT_EQ(quiet.frames, all.frames);
        EXPECT_EQ(all.skipped, 0);
        EXPECT_GT(quiet.skipped, 0);
    }
}

// Stops a match by a frame limit, starts the application again on the same folder and checks that
// the new log does not begin at the first round.
TEST(AppRunTest, AStoppedMatchResumesWhereItWas) {
    TempDir dir;
    hearts::AppOptions o;
    o.dataDir = dir.path().string();
    o.headless = true;
    o.autoplay = true;
    o.seed = 3;
    o.frames = 4000; // well into the second hand
    ASSERT_EQ(hearts::App(o).Run(), 0);
    // The folder and the seed stay the same; only the frame limit and the log path change. A new
    // match would therefore show itself by logging ROUND-1.
    o.frames = 60;
    o.sessionLog = (dir.path() / "resumed.log").string();
    const std::size_t before = hearts::SessionLogger::GetLog().size();
    ASSERT_EQ(hearts::App(o).Run(), 0);
    const std::string resumed = RunPart(dir.path() / "resumed.log", before);
    // The resumed hand is a later one, dealt again from the stored cards.
    EXPECT_EQ(resumed.find("[ROUND-1]"), std::string::npos) << resumed;
    // Without this check an empty log would pass the one above.
    EXPECT_NE(resumed.find("[ROUND-"), std::string::npos) << resumed;
}

TEST(AppRunTest, ANameFromThePreferencesThatTheGameRefusesNeverReachesTheSave) {
    // Edited by hand: far longer than a name may be (and longer than any label has room for).
    TempDir dir;
    // Written before the first run, so the application meets the long name while starting.
    test_support::WriteText(dir.path() / "prefs.json", "{\"South_name\":\"" + std::string(70, 'a') + "\"}");
    hearts::AppOptions o;
    o.dataDir = dir.path().string();
    o.headless = true;
    o.autoplay = true;
    o.seed = 5;
    o.frames = 1500;
    ASSERT_EQ(hearts::App(o).Run(), 0);
    // Only the full run of 70 letters is looked for, so a shortened name in the save would also
    // pass.
    EXPECT_EQ(test_support::ReadText(dir.path() / "save.json").find(std::string(70, 'a')), std::string::npos);
    // The next start resumes the stored match instead of refusing it.
    o.frames = 30;
    ASSERT_EQ(hearts::App(o).Run(), 0);
    const std::string log = test_support::ReadText(dir.path() / "debug.log");
    EXPECT_EQ(log.find("cannot be resumed"), std::string::npos) << log;
}

// A run that stops early (here: an unknown scene) still writes the session log, and leaves no global
// pointing into its own stack frame.
TEST(AppRunTest, AnEarlyStopWritesTheSessionLogAndLeavesNoServiceInstalled) {
    TempDir dir;
    hearts::AppOptions o;
    o.dataDir = dir.path().string();
    o.headless = true;
    o.scene = "NoSuchScene";
    o.sessionLog = (dir.path() / "session.log").string();
    // Exit code 1 is expected here, where the other runs in these tests expect 0.
    ASSERT_EQ(hearts::App(o).Run(), 1);
    EXPECT_TRUE(fs::exists(dir.path() / "session.log"));
    // The setter returns what was installed before, so passing null serves as the question; a null
    // answer means the run removed its own object.
    EXPECT_EQ(hearts::GameServices::SetRemoteSettings(nullptr), nullptr)
        << "the run's remote settings are still installed after it returned";
    EXPECT_EQ(hearts::GameServices::SetSaves(nullptr), nullptr);
    // Checked while the temporary folder still exists, so the paths differ only if the run gave up
    // its setting.
    EXPECT_NE(engine::DataFolder::path(), dir.path()) << "the run's data folder is still the current one";
}

// Each launch is counted once, and the count is stored.
TEST(AppRunTest, EveryLaunchIsCountedInThePreferences) {
    TempDir dir;
    hearts::AppOptions o;
    o.dataDir = dir.path().string();
    o.headless = true;
    o.frames = 3;
    for (int launch = 1; launch <= 2; ++launch) {
        ASSERT_EQ(hearts::App(o).Run(), 0);
        // A separate store opened on the file shows that the count reached the disk and was not
        // just held in memory.
        engine::PreferenceStore stored(dir.path() / "prefs.json");
        EXPECT_EQ(stored.GetInt("launch_count", 0), launch);
    }
}

// With no attribution or remote settings in the folder, the start counts as organic and the Mint
// design is chosen.
TEST(AppRunTest, AnEmptyDataFolderOpensMintThroughTheStartUpScene) {
    TempDir dir;
    hearts::AppOptions o;
    o.dataDir = dir.path().string();
    o.headless = true;
    o.autoplay = true;
    o.frames = 120;
    ASSERT_EQ(hearts::App(o).Run(), 0);
    const std::string log = test_support::ReadText(dir / "debug.log");
    const auto splash = log.find("scene Splash loaded");
    const auto mint = log.find("scene Mint loaded");
    ASSERT_NE(splash, std::string::npos) << log;
    ASSERT_NE(mint, std::string::npos) << log;
    // Both positions come from one log, so the smaller one was written first.
    EXPECT_LT(splash, mint);
    EXPECT_NE(test_support::ReadText(dir / "events.jsonl").find("\"event\":\"game_started_Organic_Mint\""),
              std::string::npos);
}

// "--design old" opens the Old scene through the start-up scene, where a match is played to its end.
TEST(AppRunTest, TheOldDesignOpensItsSceneThroughStartUpAndPlaysAMatch) {
    TempDir dir;
    hearts::AppOptions o;
    o.dataDir = dir.path().string();
    o.headless = true;
    o.autoplay = true;
    o.design = "old";
    // No frame limit is set: the run is meant to end when its one match does.
    o.matches = 1;
    o.seed = 7;
    ASSERT_EQ(hearts::App(o).Run(), 0);
    const std::string log = test_support::ReadText(dir / "debug.log");
    const auto splash = log.find("scene Splash loaded");
    const auto old = log.find("scene Old loaded");
    ASSERT_NE(splash, std::string::npos) << log;
    ASSERT_NE(old, std::string::npos) << log;
    EXPECT_LT(splash, old);
    EXPECT_EQ(log.find("scene Mint loaded"), std::string::npos) << log;
    // Only the common beginning of the event name is checked, so this test does not depend on the
    // user type.
    EXPECT_NE(test_support::ReadText(dir / "events.jsonl").find("game_started_"), std::string::npos);
}
