/*
 * Runs the atomic writer, the reader, the leftover cleanup and the folder probe on real files in a
 * temporary folder that belongs to the running test. A typical test seeds a file through the test
 * helpers, calls the engine function, then compares both the file text and the full folder
 * listing, so a forgotten temporary file shows up as an extra name. Failures come from two
 * sources: a fault predicate that is asked about write steps while it is in scope, and real
 * obstacles such as a folder standing in the way. Log output is observed through a capture object,
 * which must exist before the call whose errors it counts.
 */
#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include "common/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using engine::AtomicWriteStep;
using engine::LogCapture;
using engine::readFile;
using engine::ScopedAtomicWriteFault;
using engine::writeFileAtomically;
using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;
using testing::ElementsAre;

namespace {

class PlatformAtomicFileTest : public testing::Test {
protected:
    // Echo is process-wide state. It is off here so that expected errors do not clutter stderr,
    // and TearDown puts it back for the tests that follow. LogCapture still receives the lines.
    void SetUp() override { engine::Log::setEcho(false); }
    void TearDown() override { engine::Log::setEcho(true); }
    TempFolder folder;
};

TEST_F(PlatformAtomicFileTest, WritesNewFileInMissingFolderAndReadsItBack) {
    auto path = folder / "a" / "b" / "save.json";
    // The length is given explicitly because the text holds a zero byte: 7 characters of JSON, a
    // newline, the zero byte and 6 letters make 15. Without it the string would end after 8.
    std::string contents("{\"x\":1}\n\0binary", 15);
    ASSERT_TRUE(writeFileAtomically(path, contents));
    EXPECT_EQ(readFile(path), contents);
}

TEST_F(PlatformAtomicFileTest, ReplacesOldFileAndLeavesNoTemporaryFile) {
    auto path = folder / "prefs.json";
    // The old text is longer than the new one, so a writer that overwrote in place without
    // truncating would leave a visible tail.
    WriteText(path, "old and rather longer contents");
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_THAT(folder.entries(), ElementsAre("prefs.json"));
}

// Adds a parameter to the existing fixture. TEST_P needs the parameter interface, and inheriting
// from the first fixture keeps its folder and echo handling.
class PlatformAtomicFileFaultTest : public PlatformAtomicFileTest,
                                    public testing::WithParamInterface<AtomicWriteStep> {};

TEST_P(PlatformAtomicFileFaultTest, FailedStepKeepsOldFileWhole) {
    auto path = folder / "prefs.json";
    WriteText(path, "old");
    LogCapture capture;
    {
        // The predicate returns true for the step that has to fail. The inner block ends the fault
        // before the later write, which must succeed with the same arguments.
        ScopedAtomicWriteFault fault([](AtomicWriteStep step) { return step == GetParam(); });
        EXPECT_FALSE(writeFileAtomically(path, "new contents"));
    }
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_THAT(folder.entries(), ElementsAre("prefs.json")); // the temporary file is gone
    // One failed write gives one error line, whichever step failed, and the next check wants the
    // file named in it. The count is taken before the second write.
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_TRUE(capture.contains("prefs.json"));

    // With the fault gone the same write goes through.
    EXPECT_TRUE(writeFileAtomically(path, "new contents"));
    EXPECT_EQ(ReadText(path), "new contents");
}

std::string StepName(const testing::TestParamInfo<AtomicWriteStep>& info) {
    // The name is picked by the enumerator's integer value, so this array must stay in the enum's
    // order and grow with it. A value beyond the last entry would read past the array. GoogleTest
    // also needs the names to be unique and free of punctuation.
    static const char* const kNames[] = {"CreateFolder", "OpenTemporary", "Write", "Sync", "Rename"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PlatformAtomicFileFaultTest,
                         testing::Values(AtomicWriteStep::CreateFolder, AtomicWriteStep::OpenTemporary,
                                         AtomicWriteStep::Write, AtomicWriteStep::Sync,
                                         AtomicWriteStep::Rename),
                         StepName);

TEST_F(PlatformAtomicFileTest, RealFailureReportsFalse) {
    // A folder stands where the file should go: rename cannot replace it (even as root).
    auto path = folder / "prefs.json";
    // The inner folder makes the obstacle non-empty, and its survival below shows that the writer
    // did not clear the way by deleting it.
    std::filesystem::create_directories(path / "inside");
    LogCapture capture;
    EXPECT_FALSE(writeFileAtomically(path, "x"));
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    // Cleanup of the temporary file is checked here for a genuine failure too, not just for an
    // injected one.
    EXPECT_THAT(folder.entries(), ElementsAre("prefs.json"));
}

TEST_F(PlatformAtomicFileTest, LeftoverTemporaryFileOfAKilledWriterIsHarmless) {
    auto path = folder / "prefs.json";
    WriteText(path, "whole");
    WriteText(folder / ".prefs.json.tmp-Ab12Cd", "{\"torn\":"); // what a kill mid-write leaves
    EXPECT_EQ(readFile(path), "whole");
    ASSERT_TRUE(writeFileAtomically(path, "next"));
    EXPECT_EQ(ReadText(path), "next");
}

TEST_F(PlatformAtomicFileTest, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    // These match the whole pattern: a leading dot, a name, ".tmp-" and six letters or digits.
    // Below, ".save.json.tmp-short" has five characters after the dash and "notes.tmp-Ab12Cd" has
    // no leading dot, so both must stay.
    for (const char* leftover :
         {".prefs.json.tmp-Ab12Cd", ".save.json.tmp-x9Y8z7", ".write-test.tmp-000000"}) {
        WriteText(folder / leftover, "{\"torn\":");
    }
    // Names that only look alike are the player's own files.
    for (const char* kept : {"save.json", "prefs.json.damaged", ".save.json.tmp-short", "notes.tmp-Ab12Cd"}) {
        WriteText(folder / kept, "kept");
    }
    // The name fits the pattern, but a folder is not a temporary file, so it is neither removed
    // nor counted.
    std::filesystem::create_directory(folder / ".dir.tmp-Ab12Cd");
    EXPECT_EQ(engine::removeLeftoverTemporaryFiles(folder.path()), 3);
    EXPECT_THAT(folder.entries(),
                testing::UnorderedElementsAre("save.json", "prefs.json.damaged", ".save.json.tmp-short",
                                              "notes.tmp-Ab12Cd", ".dir.tmp-Ab12Cd"));
}

TEST_F(PlatformAtomicFileTest, ProbeOfAFolderSaysWhetherItTakesNewFilesAndLeavesNothing) {
    std::error_code ec;
    EXPECT_TRUE(engine::probeWritableFolder(folder.path(), ec));
    EXPECT_FALSE(ec);
    EXPECT_TRUE(folder.entries().empty());

    // The probe reports a missing folder and does not create it, unlike the atomic write, which
    // makes missing parents. The empty listings further down would also reveal a folder created
    // here.
    EXPECT_FALSE(engine::probeWritableFolder(folder / "missing", ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);

    // A failure at the Write step comes after the temporary file exists, so the empty listing
    // proves that the probe removes it on the error path as well.
    for (AtomicWriteStep step : {AtomicWriteStep::OpenTemporary, AtomicWriteStep::Write}) {
        ScopedAtomicWriteFault fault([step](AtomicWriteStep s) { return s == step; });
        EXPECT_FALSE(engine::probeWritableFolder(folder.path(), ec));
        EXPECT_TRUE(ec);
        EXPECT_TRUE(folder.entries().empty());
    }
}

TEST_F(PlatformAtomicFileTest, FilesThatAreNotRegularAreRefusedWithoutWaiting) {
    // A FIFO with no writer would block an ordinary open for ever; a device never ends.
    auto fifo = folder / "save.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::error_code ec;
    EXPECT_FALSE(readFile(fifo, ec));
    EXPECT_EQ(ec, std::errc::invalid_argument);
    EXPECT_FALSE(readFile("/dev/zero", ec));
    EXPECT_EQ(ec, std::errc::invalid_argument);

    // A link is followed only to a regular file.
    std::filesystem::create_symlink(fifo, folder / "prefs.json");
    // Following the link leads to the FIFO, so the check has to apply to the target and not to the
    // link itself.
    EXPECT_FALSE(readFile(folder / "prefs.json", ec));
    WriteText(folder / "real", "text");
    std::filesystem::create_symlink(folder / "real", folder / "link");
    EXPECT_EQ(readFile(folder / "link"), "text");
}

TEST_F(PlatformAtomicFileTest, KeepsModeOfReplacedFile) {
    auto path = folder / "f";
    WriteText(path, "old");
    // Mode 0640 is unlike 0644, the usual result under umask 022, and unlike 0600, the mode
    // mkstemp gives, so a match means the mode was carried over from the old file.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

TEST_F(PlatformAtomicFileTest, ReadFileSaysWhyItFailed) {
    std::error_code ec;
    EXPECT_FALSE(readFile(folder / "missing", ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);

    EXPECT_FALSE(readFile(folder.path(), ec));
    EXPECT_EQ(ec, std::errc::is_a_directory);

    WriteText(folder / "big", std::string(100, 'x'));
    // The last argument is an inclusive size limit: 100 bytes are refused at 99 and accepted at
    // 100.
    EXPECT_FALSE(readFile(folder / "big", ec, 99));
    EXPECT_EQ(ec, std::errc::file_too_large);
    EXPECT_EQ(readFile(folder / "big", ec, 100)->size(), 100u);
    // A success clears the code that the refused read left behind, so callers can reuse one
    // variable.
    EXPECT_FALSE(ec);

    WriteText(folder / "empty", "");
    // An empty file is a successful read of an empty string, which is different from the empty
    // result of a failed read.
    EXPECT_EQ(readFile(folder / "empty"), std::string());
}

} // namespace
