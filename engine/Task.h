#pragma once
// Frame tasks: C++20 coroutines that wait for game time, frames, conditions or other tasks.
//
// Ownership and lifetime:
// - A `Task` is the coroutine object a task function returns. It starts suspended and owns its frame
//   until it is handed to TaskScheduler::Start (usually through Component::StartTask), which makes it
//   the bottom of a new *chain*, or until it is `co_await`ed from inside another task, which pushes it
//   on the awaiting task's chain and runs it at once.
// - A chain is the unit of scheduling and stopping: the stack of tasks that wait for each other, with
//   the wait of the top-most one. Stopping a chain stops every task on it.
// - A task that stops its own chain (directly, or by stopping all tasks of its owner) finishes the step
//   it is in; at its next suspension it is never resumed. Frames are destroyed by the scheduler only
//   when no task at all is executing, so a running frame is never freed under its own feet.
// - Starting a task runs it synchronously up to its first wait before Start returns.
//
// Compiler caveat (GCC 12): a lambda written inside a `co_await` expression is destroyed twice, so one
// that captures anything with a destructor (a shared_ptr, a string) corrupts memory. Name the awaiter
// first:  `WaitAwaiter until = WaitUntil([p] { return p->done; }); co_await until;`

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class TaskScheduler;
struct TaskChain;

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskChain* chain = nullptr;
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle GetHandle() const { return handle_; }

    // Awaiting a task runs it as a child of the awaiting task's chain.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Condition };

// The chain a task runs on; owned by the scheduler, reached by tasks through their promise.
struct TaskChain {
    TaskScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    Task root; // owns the bottom frame; the frames above are owned by the frames that await them
    std::vector<Task::Handle> stack;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::int64_t frame = 0;
    std::function<bool()> condition;
    bool stopped = false;
    bool done = false;
};

// A weak handle on a started chain.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskChain> c) : chain_(std::move(c)) {}
    bool IsRunning() const {
        auto c = chain_.lock();
        return c && !c->stopped && !c->done;
    }
    void Stop();
    bool operator==(const TaskHandle& o) const {
        return !chain_.owner_before(o.chain_) && !o.chain_.owner_before(chain_);
    }

private:
    std::weak_ptr<TaskChain> chain_;
};

// --- waits ---------------------------------------------------------------------------------------

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (at least until the next frame); stands still at rate 0.
inline WaitAwaiter WaitSeconds(double s) {
    return {WaitKind::GameSeconds, s, {}};
}
// Waits this many seconds of real time, whatever the game clock rate.
inline WaitAwaiter WaitRealSeconds(double s) {
    return {WaitKind::RealSeconds, s, {}};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Resumes after this frame's updates and drawing, before destroyed objects are released.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
// Checked once a frame from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}

} // namespace engine
