// The game as a process on its data folder: quit signals, a second game, folders that cannot be
// used, files that are not files.

#include "app/App.h"
#include "common/ChildProcess.h"
#include "common/TempFolder.h"

#include "engine/AtomicFile.h"
#include "engine/DataFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using test_support::ChildProcess;
using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;
using testing::HasSubstr;

namespace {

// Every file of the folder with its contents.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // The map sorts by name, so two snapshots compare equal whatever order the directory is listed
    // in. Entries that are not regular files are never opened, because reading a FIFO could block.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        files[e.path().filename().string()] = e.is_regular_file() ? ReadText(e.path()) : "<not a file>";
    }
    return files;
}

std::vector<std::string> LongRun(const fs::path& folder) {
    // Far longer than any test waits: only a quit ends it.
    return {"--headless", "--autoplay", "--frames", "100000000", "--data-dir", folder.string()};
}

// Until the match has asked for its stored record (its first frame has run).
bool WaitUntilPlaying(const fs::path& folder) {
    // 6000 polls of 5 ms give the game at least 30 seconds. A log that does not exist yet reads as
    // empty text, so polling may begin before the game has written anything. A phrase left by an
    // earlier run would end the wait at once, so callers pass a fresh folder.
    for (int i = 0; i < 6000; ++i) {
        if (ReadText(folder / "debug.log").find("nothing stored") != std::string::npos) {
            return true;
        }
        usleep(5000);
    }
    return false;
}

class QuitSignalTest : public testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, ASignalFromTheVeryStartIsACleanQuit) {
    TempFolder folder;
    // Sent before the game even runs (blocked until main has its handlers): the earliest moment.
    ChildProcess game(HEARTS_BINARY, LongRun(folder.path()), {GetParam()});
    // Signal hands the pid straight to kill, where -1 means every process the user may signal, so
    // the start is confirmed first.
    ASSERT_TRUE(game.Started());
    // The blocked mask survives exec, so the signal stays pending instead of ending the child by
    // its default action.
    game.Signal(GetParam());
    ASSERT_TRUE(game.Wait()) << "the game did not quit";
    // A child killed by a signal reports -1 here, so 0 shows that the game handled the signal and
    // exited by itself.
    EXPECT_EQ(game.ExitStatus(), 0) << "killed by signal " << game.TermSignal();
    const std::string log = ReadText(folder / "debug.log");
    EXPECT_THAT(log, HasSubstr("quit signal received"));
    EXPECT_THAT(log, HasSubstr("hearts stopped"));
}

TEST_P(QuitSignalTest, ASignalDuringPlayIsACleanQuitThatKeepsTheMatch) {
    TempFolder folder;
    ChildProcess game(HEARTS_BINARY, LongRun(folder.path()));
    ASSERT_TRUE(WaitUntilPlaying(folder.path()));
    usleep(100000);
    game.Signal(GetParam());
    ASSERT_TRUE(game.Wait());
    EXPECT_EQ(game.ExitStatus(), 0) << "killed by signal " << game.TermSignal();
    EXPECT_THAT(ReadText(folder / "save.json"), HasSubstr("\"gamestate_data\""));
}

std::string SignalName(const testing::TestParamInfo<int>& info) {
    // Gives each run a readable suffix in place of an index. Any other value also falls through to
    // "SIGHUP", and gtest refuses duplicate names, so a new signal in the list needs its own
    // branch.
    return info.param == SIGINT ? "SIGINT" : info.param == SIGTERM ? "SIGTERM" : "SIGHUP";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, testing::Values(SIGINT, SIGTERM, SIGHUP), SignalName);

TEST(DataFolderSafetyTest, ASecondGameOnTheSameFolderSaysSoAndChangesNothing) {
    TempFolder folder;
    ChildProcess first(HEARTS_BINARY, LongRun(folder.path()));
    ASSERT_TRUE(WaitUntilPlaying(folder.path()));
    first.Signal(SIGSTOP); // hold the first one still, so the folder cannot change under the check
    const auto before = Snapshot(folder.path());

    // The first game is only stopped, not ended, so it still holds the folder while this one
    // starts.
    ChildProcess second(HEARTS_BINARY,
                        {"--headless", "--autoplay", "--frames", "50", "--data-dir", folder.path().string()});
    ASSERT_TRUE(second.Wait());
    EXPECT_EQ(second.ExitStatus(), 1);
    EXPECT_THAT(second.Stderr(), HasSubstr(folder.path().string()));
    EXPECT_THAT(second.Stderr(), HasSubstr("in use"));
    // Names and contents are both compared, so even one line added to the first game's log would
    // fail here.
    EXPECT_EQ(Snapshot(folder.path()), before);

    // A stopped process does not act on SIGTERM until it continues; without SIGCONT the wait would
    // run to its limit.
    first.Signal(SIGCONT);
    first.Signal(SIGTERM);
    ASSERT_TRUE(first.Wait());
    EXPECT_EQ(first.ExitStatus(), 0);
}

TEST(DataFolderSafetyTest, AFolderThatTakesNoNewFilesStopsTheGameAtStart) {
    // Even root cannot create files here.
    const fs::path folder = "/proc/self/fdinfo";
    ChildProcess game(HEARTS_BINARY, {"--headless", "--autoplay", "--frames", "50", "--data-dir", folder});
    ASSERT_TRUE(game.Wait());
    EXPECT_EQ(game.ExitStatus(), 1);
    EXPECT_THAT(game.Stderr(), HasSubstr("cannot write to the data folder /proc/self/fdinfo"));
    // Exactly one newline means the user sees a single line of explanation and nothing else on
    // stderr.
    EXPECT_EQ(std::count(game.Stderr().begin(), game.Stderr().end(), '\n'), 1) << game.Stderr();
}

TEST(DataFolderSafetyTest, AFolderWhoseNewFilesCannotBeWrittenStopsTheGameAtStart) {
    TempFolder folder;
    // The fault is set in this process's memory, which an executed child would not share, so the
    // game runs as an App object here.
    engine::ScopedAtomicWriteFault full(
        [](engine::AtomicWriteStep s) { return s == engine::AtomicWriteStep::Write; });
    hearts::AppOptions o;
    o.dataDir = folder.path().string();
    o.headless = true;
    o.autoplay = true;
    o.frames = 50;
    EXPECT_EQ(hearts::App(o).Run(), 1);
    EXPECT_FALSE(fs::exists(folder / "debug.log"));
    EXPECT_FALSE(fs::exists(folder / "save.json"));
}

TEST(DataFolderSafetyTest, DataFilesThatAreNotRegularFilesDoNotHangTheGame) {
    TempFolder folder;
    for (const char* name : {"save.json", "prefs.json", "remote-config.json"}) {
        // Opening a FIFO for reading normally blocks until someone opens it for writing, and
        // nobody does here.
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0644), 0);
    }
    ChildProcess game(HEARTS_BINARY,
                      {"--headless", "--autoplay", "--frames", "600", "--data-dir", folder.path().string()});
    ASSERT_TRUE(game.Wait(std::chrono::seconds(60))) << "the game hung on a FIFO";
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "save.json")) << "the save was not written over the FIFO";
}

TEST(DataFolderSafetyTest, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
    TempFolder folder;
    // Both texts stop in the middle of the JSON, as a write cut short would leave them.
    WriteText(folder / ".save.json.tmp-Ab12Cd", "{\"data\":{\"gamesta");
    WriteText(folder / ".prefs.json.tmp-Zz09Yy", "{\"games_pl");
    hearts::AppOptions o;
    o.dataDir = folder.path().string();
    o.headless = true;
    o.frames = 1;
    ASSERT_EQ(hearts::App(o).Run(), 0);
    EXPECT_FALSE(fs::exists(folder / ".save.json.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(folder / ".prefs.json.tmp-Zz09Yy"));
    EXPECT_THAT(ReadText(folder / "debug.log"), HasSubstr("Removed 2 temporary file(s)"));
}

TEST(DataFolderSafetyTest, AKillDuringPlayLosesAtMostTheTrickBeingPlayed) {
    TempFolder folder;
    ChildProcess game(HEARTS_BINARY, LongRun(folder.path()));
    ASSERT_TRUE(WaitUntilPlaying(folder.path()));
    // Long enough for tricks to be played (headless play runs far faster than real time).
    usleep(1500000);
    // SIGKILL cannot be caught, so nothing can be saved on the way out: whatever save.json holds
    // was written during play.
    game.Signal(SIGKILL);
    // The killed game must be gone before the next one starts, or the folder could still count as
    // in use.
    ASSERT_TRUE(game.Wait());
    const std::string save = ReadText(folder / "save.json");
    EXPECT_THAT(save, HasSubstr("\"gamestate_data\":{")) << "nothing of the match was kept";

    // The next start resumes it.
    ChildProcess next(HEARTS_BINARY, {"--headless", "--frames", "1", "--data-dir", folder.path().string()});
    ASSERT_TRUE(next.Wait());
    EXPECT_EQ(next.ExitStatus(), 0);
    const std::string log = ReadText(folder / "debug.log");
    // A clean exit alone would not prove that the save was accepted, so the log is searched for a
    // refusal too.
    EXPECT_EQ(log.find("cannot be resumed"), std::string::npos) << log;
}

} // namespace
