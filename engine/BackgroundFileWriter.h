#pragma once
// Replaces one file atomically (writeFileAtomically) on a thread of its own, so a save during play
// never holds up a frame: the sync to disk is what costs, milliseconds on a slow disk. Writes are
// kept in order and only the latest contents matter: one that arrives while another is being
// written replaces any still waiting, so a burst of saves costs one or two writes.
//
// Write() hands the contents over and returns at once; WriteNow() and Flush() wait until the
// file holds the latest contents. The destructor finishes what is waiting. The outcome of each
// write is kept: Failures() counts the writes that failed, so the caller can tell the player.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundFileWriter {
public:
    explicit BackgroundFileWriter(std::filesystem::path file);
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Queues `contents` (replacing contents still waiting) and returns.
    void Write(std::string contents);
    // Queues `contents` and waits until it is written; true when it was.
    bool WriteNow(std::string contents);
    // Waits until nothing is waiting or being written; true when the last write succeeded.
    bool Flush();

    // How many writes have failed so far.
    int Failures() const;
    const std::filesystem::path& File() const { return file_; }

private:
    void Run();

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<std::string> pending_;
    unsigned long queued_ = 0;  // writes handed over
    unsigned long written_ = 0; // writes finished (a replaced one counts as finished with its successor)
    bool lastOk_ = true;
    int failures_ = 0;
    bool stop_ = false;
    std::thread thread_; // last: started once everything above is set
};

} // namespace engine
