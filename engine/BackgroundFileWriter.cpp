#include "engine/BackgroundFileWriter.h"

#include "engine/AtomicFile.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file, std::chrono::milliseconds spacing)
    : file_(std::move(file)), spacing_(spacing), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        urgentUpTo_ = queued_;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundFileWriter::Write(std::string contents) {
    bool wasWaiting = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wasWaiting = pending_.has_value();
        pending_ = std::move(contents);
        ++queued_;
    }
    // A writer that already has contents waiting is awake or waiting out the spacing: it takes the
    // latest when it gets to them.
    if (!wasWaiting) {
        wake_.notify_all();
    }
}

bool BackgroundFileWriter::WriteNow(std::string contents) {
    Write(std::move(contents));
    return Flush();
}

bool BackgroundFileWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    urgentUpTo_ = queued_;
    wake_.notify_all();
    done_.wait(lock, [this] { return written_ == queued_; });
    return lastOk_;
}

bool BackgroundFileWriter::Idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_ == queued_;
}

void BackgroundFileWriter::Run() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(mutex_);
    Clock::time_point lastStart{}; // the start of the last write of a burst; long ago: none
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
        if (!pending_) {
            return; // stopping, and everything is written
        }
        // After a failed write the file on disk is behind: the next one is tried without waiting.
        const Clock::time_point allowed = lastStart + spacing_;
        if (lastOk_ && Clock::now() < allowed) {
            // A burst: wait out the spacing, unless someone waits for the file.
            wake_.wait_until(lock, allowed, [this] { return urgentUpTo_ == queued_; });
        }
        std::string contents = std::move(*pending_);
        pending_.reset();
        const unsigned long upTo = queued_;
        const bool urgent = urgentUpTo_ == upTo;
        // A write that was waited for (a pause) ends the burst: the next save goes at once.
        lastStart = urgent ? Clock::time_point{} : Clock::now();
        lock.unlock();
        const bool ok =
            writeFileAtomically(file_, contents, urgent ? Durability::Lasting : Durability::Whole);
        lock.lock();
        lastOk_ = ok;
        if (!ok) {
            failures_.fetch_add(1, std::memory_order_acq_rel);
        }
        written_ = upTo;
        done_.notify_all();
    }
}

} // namespace engine
