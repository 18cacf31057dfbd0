#include "core/SessionLogger.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using hearts::SessionLogger;

// A long run keeps only the latest lines in memory, while the file gets every line as it comes.
TEST(SessionLoggerTest, MemoryKeepsTheLatestWholeLinesAndTheFileGetsEveryLine) {
    test_support::TempFolder dir;
    SessionLogger::SetKeptBytes(200);
    const std::string before = SessionLogger::GetLog(); // what earlier tests of this process wrote
    ASSERT_TRUE(SessionLogger::StreamTo(dir / "session.log"));
    std::string all;
    for (int i = 0; i < 300; ++i) {
        const std::string line = (i % 7 ? "PLAY:[H" : "\nT:[") + std::to_string(i) + "]";
        SessionLogger::Log(line);
        all += line + "\n";
        const std::string& kept = SessionLogger::GetLog();
        ASSERT_LE(kept.size(), 250u);
        ASSERT_TRUE(kept.size() >= line.size() + 1 &&
                    kept.compare(kept.size() - line.size() - 1, line.size() + 1, line + "\n") == 0)
            << "the latest line is not kept last";
    }
    const std::string kept = SessionLogger::GetLog();
    EXPECT_GE(kept.size(), 150u);
    // The kept text is the end of everything written, cut where a line starts.
    ASSERT_EQ(all.compare(all.size() - kept.size(), kept.size(), kept), 0);
    EXPECT_EQ(all[all.size() - kept.size() - 1], '\n');
    EXPECT_TRUE(SessionLogger::StopStreaming());
    SessionLogger::SetKeptBytes(0);
    EXPECT_EQ(test_support::ReadText(dir / "session.log"), before + all);

    // A file that cannot be made is said so at once.
    EXPECT_FALSE(SessionLogger::StreamTo(dir / "no-such-folder" / "session.log"));
    EXPECT_TRUE(SessionLogger::StopStreaming());
}
