#pragma once
// Frame tasks: C++20 coroutines that wait for game time, frames, conditions or other tasks.
//
// Ownership and lifetime:
// - A `Task` is the coroutine object a task function returns. It starts suspended and owns its frame
//   until it is handed to TaskScheduler::Start (usually through Component::StartTask), which makes it
//   the bottom of a new *chain*, or until it is `co_await`ed from inside another task, which pushes it
//   on the awaiting task's chain and runs it at once.
// - A `TaskOf<T>` is a task that answers a value; it is only awaited (`T v = co_await f();`). Its
//   frame, and the value in it, live in the awaiting frame until the co_await expression ends.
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
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

class TaskScheduler;
struct TaskChain;

// What every frame-task promise holds: the chain it runs on and the error that ended it.
struct TaskPromiseBase {
    TaskChain* chain = nullptr;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

namespace detail {
// The two chain steps every kind of task shares (TaskScheduler.cpp): a finished task leaves the
// chain and hands control back to the task that awaited it; an awaited task joins the awaiting
// task's chain and runs at once.
std::coroutine_handle<> LeaveChain(TaskChain& chain) noexcept;
std::coroutine_handle<> JoinChain(TaskChain& chain, std::coroutine_handle<> child);

// A finished task always suspends at its end: its frame is freed by whoever owns it.
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        return LeaveChain(*h.promise().chain);
    }
    void await_resume() noexcept {}
};

// Owns a task's frame (move only); awaiting it runs it as a child of the awaiting task's chain.
template <class Promise>
class TaskFrame {
public:
    using Handle = std::coroutine_handle<Promise>;

    TaskFrame() = default;
    explicit TaskFrame(Handle h) : handle_(h) {}
    TaskFrame(TaskFrame&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TaskFrame& operator=(TaskFrame&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    TaskFrame(const TaskFrame&) = delete;
    TaskFrame& operator=(const TaskFrame&) = delete;
    ~TaskFrame() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle GetHandle() const { return handle_; }

    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
        TaskChain* chain = parent.promise().chain;
        handle_.promise().chain = chain;
        return JoinChain(*chain, handle_);
    }

protected:
    void RethrowError() const {
        if (handle_ && handle_.promise().error) {
            std::rethrow_exception(handle_.promise().error);
        }
    }
    Handle handle_;

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
};
} // namespace detail

struct TaskPromise;

// A frame task without a value: what task functions return, and what TaskScheduler::Start takes.
class [[nodiscard]] Task : public detail::TaskFrame<TaskPromise> {
public:
    using promise_type = TaskPromise;
    using TaskFrame::TaskFrame;

    void await_resume() const { RethrowError(); }
};

struct TaskPromise : TaskPromiseBase {
    Task get_return_object() noexcept { return Task(Task::Handle::from_promise(*this)); }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

// A frame task that answers a value: `T v = co_await f();`. It runs only as an awaited child (the
// value goes to the task that awaits it), never as the bottom of a chain.
template <class T>
class [[nodiscard]] TaskOf;

template <class T>
struct TaskOfPromise : TaskPromiseBase {
    std::optional<T> value;

    TaskOf<T> get_return_object() noexcept;
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    template <class U = T>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <class T>
class [[nodiscard]] TaskOf : public detail::TaskFrame<TaskOfPromise<T>> {
public:
    using promise_type = TaskOfPromise<T>;
    using detail::TaskFrame<TaskOfPromise<T>>::TaskFrame;

    // The value the task returned; its error when it failed.
    T await_resume() {
        this->RethrowError();
        if (!this->handle_ || !this->handle_.promise().value) {
            throw std::logic_error("a frame task was awaited for a value it never returned");
        }
        return std::move(*this->handle_.promise().value);
    }
};

template <class T>
TaskOf<T> TaskOfPromise<T>::get_return_object() noexcept {
    using Handle = typename TaskOf<T>::Handle;
    return TaskOf<T>(Handle::from_promise(*this));
}

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Condition };

// The chain a task runs on; owned by the scheduler, reached by tasks through their promise.
struct TaskChain {
    TaskScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    Task root; // owns the bottom frame; the frames above are owned by the frames that await them
    std::vector<std::coroutine_handle<>> stack; // bottom first; the top one runs
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::int64_t frame = 0;
    std::function<bool()> condition;
    bool conditionOnWorld = false; // the condition reads only what frames change (WaitUntilWorld)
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
    bool conditionOnWorld = false;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(*h.promise().chain);
    }
    void await_resume() const noexcept {}

    // Records this wait on `chain` (the chain of the task that awaits).
    void Suspend(TaskChain& chain);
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
// The same, for a condition that reads only the world's objects and components: never the clock,
// another thread, a file or the network. It can only come true in a frame, so it is also asked
// between frames, and quiet frames need not run for it (see FrameWake.h).
inline WaitAwaiter WaitUntilWorld(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition), true};
}

} // namespace engine
