/*
 * Checks that one holder at a time can lock a data folder, and that the lock goes away with its
 * owner. Conflicts are tried inside one process and against a forked child, and a folder that does
 * not exist must give a failure with a reason, distinct from being in use.
 */
#include "engine/DataFolderLock.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using engine::DataFolderLock;
using test_support::TempFolder;

namespace {

TEST(PlatformDataFolderLockTest, OneHolderAtATimeAndReleasedWithItsOwner) {
    TempFolder folder;
    {
        DataFolderLock first(folder.path());
        ASSERT_TRUE(first.held());
        // A second open of the lock file conflicts even inside one process, as in another.
        DataFolderLock second(folder.path());
        EXPECT_EQ(second.status(), DataFolderLock::Status::InUse);
        TempFolder other;
        EXPECT_TRUE(DataFolderLock(other.path()).held()) << "each folder has its own lock";
    }
    // Both lock objects above are gone by now, so the folder can be locked again.
    EXPECT_TRUE(DataFolderLock(folder.path()).held());
}

TEST(PlatformDataFolderLockTest, AnotherProcessIsRefusedAndAKilledHolderLeavesNoStaleLock) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock(folder.path());
        const char answer = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        ::pause(); // hold it until killed
        ::_exit(0);
    }
    char answer = 0;
    // This read blocks until the child has tried to take the lock, so the conflict check below
    // cannot run too early.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    EXPECT_EQ(DataFolderLock(folder.path()).status(), DataFolderLock::Status::InUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Waiting for the child first matters: kill only sends the signal, and the lock may still be
    // held until the process has ended.
    EXPECT_TRUE(DataFolderLock(folder.path()).held());
}

TEST(PlatformDataFolderLockTest, AMissingFolderFailsWithAReason) {
    TempFolder folder;
    DataFolderLock lock(folder / "missing");
    EXPECT_EQ(lock.status(), DataFolderLock::Status::Failed);
    EXPECT_FALSE(lock.error().empty());
}

} // namespace
