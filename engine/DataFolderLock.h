#pragma once
// One running game per data folder: an exclusive flock() on "hearts.lock" inside the folder, held
// for the lock object's lifetime. The system drops it when the process ends in any way (a kill or a
// crash included), so a stale lock never stands in the way of the next start.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Status {
        Held,   // this process has the folder
        InUse,  // another process holds the lock
        Failed, // the lock file cannot be made (the folder is missing or cannot be written)
    };

    static constexpr const char* kFileName = "hearts.lock";

    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    // Why the lock file could not be made (Failed).
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string error_;
};

} // namespace engine
