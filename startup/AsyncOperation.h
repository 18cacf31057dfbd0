#pragma once
// The state of an operation that a service client finishes later (a fetch, an activation). The
// client may complete it from another thread; the game polls it from frame tasks on the main thread.

#include <atomic>

namespace hearts {

class AsyncOperation {
public:
    bool IsCompleted() const { return completed_.load(std::memory_order_acquire); }
    // Meaningful once completed.
    bool Succeeded() const { return succeeded_.load(std::memory_order_acquire); }

    void Complete(bool succeeded) {
        succeeded_.store(succeeded, std::memory_order_release);
        completed_.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> completed_{false};
    std::atomic<bool> succeeded_{false};
};

} // namespace hearts
