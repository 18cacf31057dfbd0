// The writer that keeps the save file during play: a burst of saves becomes one write of the latest,
// what is waited for is written at once and flushed to the folder, and a failed write does not hold
// back the next attempt.

#include "engine/BackgroundFileWriter.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using engine::AtomicWriteStep;
using engine::BackgroundFileWriter;
using test_support::ReadText;
using test_support::TempFolder;

// A spacing no test waits out.
constexpr std::chrono::hours kLongSpacing{1};

// Waits (up to a bound that only a broken writer reaches) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 10000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class BackgroundFileWriterTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::setEcho(false); }
    void TearDown() override { engine::Log::setEcho(true); }

    TempFolder folder;
    std::atomic<int> writes{0};      // temporary files opened
    std::atomic<int> folderSyncs{0}; // folders flushed after a rename
    std::atomic<bool> diskFull{false};
    // Asked on the writer's thread before each step of a write.
    engine::ScopedAtomicWriteFault steps{[this](AtomicWriteStep step) {
        writes += step == AtomicWriteStep::OpenTemporary ? 1 : 0;
        folderSyncs += step == AtomicWriteStep::SyncFolder ? 1 : 0;
        return diskFull.load() && step == AtomicWriteStep::Write;
    }};
};

TEST_F(BackgroundFileWriterTest, ABurstIsOneWriteOfTheLatestAndWhatIsWaitedForGoesAtOnce) {
    const auto path = folder / "save.json";
    {
        BackgroundFileWriter writer(path, kLongSpacing);
        writer.Write("1"); // the writer was idle: written at once
        ASSERT_TRUE(Eventually([&] { return writer.Idle(); }));
        EXPECT_EQ(ReadText(path), "1");
        EXPECT_EQ(folderSyncs, 0) << "a save during play need not flush the folder";

        writer.Write("2"); // within the spacing: waits, and is replaced
        writer.Write("3");
        EXPECT_TRUE(writer.WriteNow("4")); // a pause does not wait out the spacing
        EXPECT_EQ(ReadText(path), "4");
        EXPECT_EQ(writes, 2);
        EXPECT_EQ(folderSyncs, 1) << "what a pause or a quit writes must survive a power cut";

        writer.Write("5"); // a pause ends the burst: written at once
        ASSERT_TRUE(Eventually([&] { return writer.Idle(); }));
        EXPECT_EQ(ReadText(path), "5");
        writer.Write("6"); // still waiting when the writer goes: written on the way out
    }
    EXPECT_EQ(ReadText(path), "6");
    EXPECT_EQ(writes, 4);
}

TEST_F(BackgroundFileWriterTest, AfterAFailedWriteTheNextIsTriedWithoutWaitingOutTheSpacing) {
    const auto path = folder / "save.json";
    BackgroundFileWriter writer(path, kLongSpacing);
    diskFull = true;
    writer.Write("1");
    ASSERT_TRUE(Eventually([&] { return writer.Failures() == 1; }));
    writer.Write("2");
    EXPECT_TRUE(Eventually([&] { return writer.Failures() == 2; }));
    diskFull = false;
    writer.Write("3");
    EXPECT_TRUE(Eventually([&] { return ReadText(path) == "3"; }));
    EXPECT_TRUE(writer.Flush());
}

} // namespace
