#include "engine/BackgroundFileWriter.h"

#include "engine/AtomicFile.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundFileWriter::Write(std::string contents) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = std::move(contents);
        ++queued_;
    }
    wake_.notify_all();
}

bool BackgroundFileWriter::WriteNow(std::string contents) {
    Write(std::move(contents));
    return Flush();
}

bool BackgroundFileWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return written_ == queued_; });
    return lastOk_;
}

int BackgroundFileWriter::Failures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

void BackgroundFileWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
        if (!pending_) {
            return; // stopping, and everything is written
        }
        std::string contents = std::move(*pending_);
        pending_.reset();
        const unsigned long upTo = queued_;
        lock.unlock();
        const bool ok = writeFileAtomically(file_, contents);
        lock.lock();
        lastOk_ = ok;
        failures_ += ok ? 0 : 1;
        written_ = upTo;
        done_.notify_all();
    }
}

} // namespace engine
