#pragma once
// Replaces one file atomically (writeFileAtomically) on a thread of its own, so a save during play
// never holds up a frame: the sync to disk is what costs, milliseconds on a slow disk. Writes are
// kept in order and only the latest contents matter: one that arrives while another is waiting or
// being written replaces the one still waiting.
//
// Spacing: contents handed over when the writer has been idle for `spacing` are written at once;
// during a burst (saves coming faster than one per `spacing`) the writer waits out the rest of the
// spacing and then writes only the latest contents. A save at the pace of play is therefore on disk
// as soon as it can be, and a burst costs one write per `spacing`. After a write that was waited for
// (WriteNow, Flush) or one that failed (the file on disk is behind) the next one goes at once.
//
// Durability: every write syncs the new file before it takes the old one's place, so after a kill or
// a power cut the file holds the old contents or the new ones, whole (Durability::Whole). What
// WriteNow writes (pause, quit) also syncs the folder, so that it survives a power cut
// (Durability::Lasting); between those, the next write's sync carries the last rename to the disk on
// journalling file systems.
//
// Write() hands the contents over and returns at once; WriteNow() and Flush() write what is waiting
// at once and wait until the file holds the latest contents. The destructor finishes what is
// waiting. The outcome of each write is kept: Failures() counts the writes that failed, so the caller
// can tell the player.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundFileWriter {
public:
    explicit BackgroundFileWriter(std::filesystem::path file,
                                  std::chrono::milliseconds spacing = std::chrono::milliseconds{0});
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Queues `contents` (replacing contents still waiting) and returns.
    void Write(std::string contents);
    // Queues `contents` and waits until it is written; true when it was.
    bool WriteNow(std::string contents);
    // Writes what is waiting at once and waits until nothing is waiting or being written; true when
    // the last write succeeded.
    bool Flush();
    // Nothing waiting or being written.
    bool Idle() const;

    // How many writes have failed so far. Safe from any thread, without waiting for the writer.
    int Failures() const { return failures_.load(std::memory_order_acquire); }
    const std::filesystem::path& File() const { return file_; }

private:
    void Run();

    const std::filesystem::path file_;
    const std::chrono::milliseconds spacing_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<std::string> pending_;
    unsigned long queued_ = 0;     // writes handed over
    unsigned long written_ = 0;    // writes finished (a replaced one counts as finished with its successor)
    unsigned long urgentUpTo_ = 0; // writes up to this one are waited for: no spacing, folder synced
    bool lastOk_ = true;
    std::atomic<int> failures_{0};
    bool stop_ = false;
    std::thread thread_; // last: started once everything above is set
};

} // namespace engine
