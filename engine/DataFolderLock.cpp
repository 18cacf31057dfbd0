/*
 * Opens the lock file and tries the lock once, leaving the outcome in status_; the descriptor
 * stays open only while the lock is held.
 */
#include "engine/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    int result = 0;
    // A signal can interrupt flock(), so EINTR alone repeats the try.
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        status_ = Status::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        status_ = Status::InUse;
    } else {
        // Read before close(), which may overwrite errno.
        error_ = std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing the only descriptor releases the lock
    }
}

} // namespace engine
