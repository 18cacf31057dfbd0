/*
 * Checks the three places a log line can go: the installed sink, stderr and an open log file.
 * LogCapture is a scoped sink that keeps entries for inspection, and captures can be nested. Echo
 * governs stderr alone, while the file is controlled by opening and closing it. All of this is
 * process-wide, so a test that changes the sink, the echo or the file restores it before it ends.
 */
#include "engine/Log.h"

#include "common/TempFolder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using test_support::ReadText;
using test_support::TempFolder;
using testing::HasSubstr;
using testing::Not;

namespace {

TEST(PlatformLogTest, CaptureRecordsLevelAndTextAndCounts) {
    LogCapture capture;
    Log::info("starting");
    Log::warning("There is no save file.");
    Log::error("disk full");
    Log::warning("again");

    ASSERT_EQ(capture.entries().size(), 4u);
    // Entries are kept in the order they were logged, so index 1 is the first warning.
    EXPECT_EQ(capture.entries()[1].level, Log::Level::Warning);
    EXPECT_EQ(capture.entries()[1].text, "There is no save file.");
    EXPECT_EQ(capture.count(Log::Level::Info), 1);
    EXPECT_EQ(capture.warnings(), 2);
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_TRUE(capture.contains("no save"));
    EXPECT_FALSE(capture.contains("nothing like this"));
}

TEST(PlatformLogTest, NestedCapturesBothSeeLinesAndOuterResumesAlone) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::info("both");
        // The inner capture passes the line on to the outer one, which therefore holds two entries
        // at the end, while this one holds just the line logged in its own scope.
        EXPECT_EQ(inner.entries().size(), 1u);
    }
    Log::info("outer only");
    ASSERT_EQ(outer.entries().size(), 2u);
    EXPECT_EQ(outer.entries()[1].text, "outer only");
}

TEST(PlatformLogTest, SinkMayLogWithoutDeadlock) {
    int calls = 0;
    auto previous = Log::setSink([&](Log::Level level, std::string_view) {
        // The call count stops the recursion: the info line is call 1 and logs a warning, which
        // arrives as call 2 and logs nothing more. If the logger held a non-recursive lock while
        // calling the sink, the inner call would hang.
        if (++calls == 1 && level == Log::Level::Info) {
            Log::warning("from the sink");
        }
    });
    Log::info("first");
    // The sink refers to the local counter, so it has to be replaced before that counter goes out
    // of scope.
    Log::setSink(previous);
    EXPECT_EQ(calls, 2);
}

TEST(PlatformLogTest, EchoControlsStderrOnly) {
    LogCapture capture;
    testing::internal::CaptureStderr();
    Log::info("visible line");
    Log::setEcho(false);
    Log::warning("silent line");
    Log::setEcho(true);
    // Reading the captured text also ends the capture, so stderr works normally again before the
    // checks run.
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_THAT(err, HasSubstr("[info] visible line\n"));
    EXPECT_THAT(err, Not(HasSubstr("silent line")));
    EXPECT_EQ(capture.entries().size(), 2u); // the sink hears both
}

TEST(PlatformLogTest, FileGetsEveryLineAppendedAcrossReopens) {
    TempFolder folder;
    auto path = folder / "logs" / "debug.log"; // the folder is created
    Log::setEcho(false);
    ASSERT_TRUE(Log::openFile(path));
    EXPECT_EQ(Log::filePath(), path);
    Log::info("one");
    Log::warning("two");
    // Each line is on disk at once, without closing or flushing.
    std::string text = ReadText(path);
    // The file is read while the log still has it open, so these lines must already have left any
    // buffer in the process.
    EXPECT_THAT(text, HasSubstr("[info] one\n"));
    EXPECT_THAT(text, HasSubstr("[warning] two\n"));

    // The file has not been closed at this point: opening the same path again has to cope with
    // that and keep the first two lines.
    ASSERT_TRUE(Log::openFile(path)); // reopening appends, it does not truncate
    Log::error("three");
    Log::closeFile();
    Log::info("after close");
    Log::setEcho(true);

    text = ReadText(path);
    EXPECT_THAT(text, HasSubstr("[info] one\n"));
    EXPECT_THAT(text, HasSubstr("[error] three\n"));
    EXPECT_THAT(text, Not(HasSubstr("after close")));
    // One newline for each of the three messages, so reopening adds no header or blank line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_TRUE(Log::filePath().empty());
}

TEST(PlatformLogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    TempFolder folder;
    LogCapture capture;
    Log::setEcho(false);
    EXPECT_FALSE(Log::openFile(folder.path())); // a folder cannot be a log file
    Log::info("still logging");
    Log::setEcho(true);
    // The failed open is itself reported through the log as a warning, and the sink keeps
    // receiving lines afterwards.
    EXPECT_EQ(capture.warnings(), 1);
    EXPECT_TRUE(capture.contains("still logging"));
    EXPECT_TRUE(Log::filePath().empty());
}

} // namespace
