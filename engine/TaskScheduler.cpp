/*
 * Drives chains of coroutines from the frame loop. Start lists a chain and runs its first step; an
 * awaiter then records a wait in the chain, and Tick or TickEndOfFrame resumes it once that wait
 * is over. Stopping only marks a chain, and Collect later frees the marked and finished ones. The
 * counters executing_ and iterating_ hold Collect back while a step runs or a tick walks the list,
 * so whoever lowers one of them calls Collect afterwards.
 */
#include "engine/TaskScheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace engine {

// --- Task ----------------------------------------------------------------------------------------

std::coroutine_handle<> detail::LeaveChain(TaskChain& c) noexcept {
    // The finished frame is only taken off the stack, not destroyed: the awaiting task still has
    // to read its value or error from it.
    c.stack.pop_back();
    if (c.stack.empty()) {
        c.done = true;
        return std::noop_coroutine();
    }
    // The awaiting task of a stopped chain must not run again, so control returns to the resume()
    // call in Resume instead.
    if (c.stopped) {
        return std::noop_coroutine();
    }
    return c.stack.back(); // hand control straight back to the awaiting task
}

std::coroutine_handle<> detail::JoinChain(TaskChain& c, std::coroutine_handle<> child) {
    c.stack.push_back(child);
    // A task that stopped its own chain and then awaits another never starts the child; the child
    // stays suspended until its frame is destroyed with its parent's.
    if (c.stopped) {
        return std::noop_coroutine();
    }
    return child;
}

void TaskHandle::Stop() {
    // The locked pointer keeps the chain object alive through Stop, whose Collect may drop the
    // scheduler's own reference to it.
    if (auto c = chain_.lock()) {
        c->scheduler->Stop(*c);
    }
}

void WaitAwaiter::Suspend(TaskChain& c) {
    const Clock& clock = c.scheduler->GetClock();
    c.wait = kind;
    // Ready asks for a later frame than this one, so even a wait of 0 seconds begun in frame 10
    // ends in frame 11 at the earliest.
    c.frame = clock.FrameCount();
    c.condition = std::move(condition);
    c.conditionOnWorld = conditionOnWorld;
    switch (kind) {
    case WaitKind::GameSeconds:
        c.until = clock.Time() + seconds;
        break;
    case WaitKind::RealSeconds:
        c.until = clock.RealTime() + seconds;
        break;
    case WaitKind::EndOfFrame:
        // Awaited during the end-of-frame pass itself: the end of the next frame.
        c.frame = clock.FrameCount() + (c.scheduler->InEndOfFrame() ? 1 : 0);
        break;
    default:
        break;
    }
}

// --- TaskScheduler -------------------------------------------------------------------------------

TaskScheduler::~TaskScheduler() {
    StopEverything();
    executing_ = 0;
    Collect();
}

TaskHandle TaskScheduler::Start(Task task, const void* owner) {
    if (!task.Valid()) {
        return {};
    }
    auto chain = std::make_shared<TaskChain>();
    chain->scheduler = this;
    chain->owner = owner;
    chain->root = std::move(task);
    Task::Handle h = chain->root.GetHandle();
    // Awaiters reach the chain through the promise, so this must be set before the first step
    // runs.
    h.promise().chain = chain.get();
    chain->stack.push_back(h);
    // The chain is listed before it runs, so that a StopAll called in its first step finds it. The
    // local pointer keeps it alive if that step ends it and Resume collects it; the returned
    // handle then reports it as not running.
    chains_.push_back(chain);
    Resume(*chain);
    return TaskHandle(chain);
}

void TaskScheduler::Stop(TaskChain& chain) {
    chain.stopped = true;
    chain.condition = nullptr;
    finished_ = true;
    Collect();
}

void TaskScheduler::StopAll(const void* owner) {
    // Chains are only marked inside the loop, since Collect erases from the list being walked. A
    // null owner matches the chains started without one.
    for (auto& c : chains_) {
        if (c->owner == owner) {
            c->stopped = true;
            c->condition = nullptr;
            finished_ = true;
        }
    }
    Collect();
}

void TaskScheduler::StopEverything() {
    for (auto& c : chains_) {
        c->stopped = true;
        c->condition = nullptr;
    }
    finished_ = true;
    Collect();
}

bool TaskScheduler::Ready(const TaskChain& c) const {
    switch (c.wait) {
    case WaitKind::GameSeconds:
        return clock_.FrameCount() > c.frame && clock_.Time() >= c.until;
    case WaitKind::RealSeconds:
        return clock_.FrameCount() > c.frame && clock_.RealTime() >= c.until;
    case WaitKind::NextFrame:
        return clock_.FrameCount() > c.frame;
    case WaitKind::Condition:
        // The frame test comes first, so a condition is not called in the frame that began the
        // wait. An empty condition is never ready.
        return clock_.FrameCount() > c.frame && c.condition && c.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::None:
        return false;
    }
    return false;
}

void TaskScheduler::Resume(TaskChain& chain) {
    if (chain.stopped || chain.done || chain.stack.empty()) {
        return;
    }
    // The old wait is cleared before the step, because the step may record a new one. While it
    // runs, None keeps a nested Tick from resuming the same chain.
    chain.wait = WaitKind::None;
    chain.condition = nullptr;
    ++executing_;
    chain.stack.back().resume();
    --executing_;
    if (chain.stopped || chain.done) {
        finished_ = true;
    }
    // A child's error is rethrown in the task that awaits it, so only an error that escaped the
    // bottom task is left to log here.
    if (chain.done) {
        if (auto& err = chain.root.GetHandle().promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::error(std::string("frame task failed: ") + e.what());
            } catch (...) {
                Log::error("frame task failed with an unknown error");
            }
        }
    }
    Collect();
}

void TaskScheduler::Tick() {
    ++iterating_;
    // Chains started during the walk lie beyond this count. Start has already run their first
    // step, so they wait for the next tick: with 3 chains, a fourth added by the second is not
    // visited.
    const std::size_t count = chains_.size();
    for (std::size_t i = 0; i < count && i < chains_.size(); ++i) {
        const TaskChain& c = *chains_[i];
        if (!c.stopped && !c.done && Ready(c)) {
            Resume(*chains_[i]); // the list may grow meanwhile, but not shrink
        }
    }
    --iterating_;
    Collect();
}

void TaskScheduler::TickEndOfFrame() {
    inEndOfFrame_ = true;
    ++iterating_;
    const std::size_t count = chains_.size();
    for (std::size_t i = 0; i < count && i < chains_.size(); ++i) {
        const TaskChain& c = *chains_[i];
        // A chain that awaits the end of frame again during this pass in frame 10 has recorded
        // frame 11, so it is not due again in frame 10.
        if (!c.stopped && !c.done && c.wait == WaitKind::EndOfFrame && clock_.FrameCount() >= c.frame) {
            Resume(*chains_[i]);
        }
    }
    inEndOfFrame_ = false;
    --iterating_;
    Collect();
}

FrameWake TaskScheduler::NextWake() const {
    FrameWake wake;
    for (const auto& chain : chains_) {
        const TaskChain& c = *chain;
        if (c.stopped || c.done) {
            continue;
        }
        // Timed waits are merged into one wake, while a chain that needs the very next frame ends
        // the search at once. A world condition that does not hold yet adds nothing.
        switch (c.wait) {
        case WaitKind::GameSeconds:
            wake.Merge(FrameWake::AtGameTime(c.until));
            break;
        case WaitKind::RealSeconds:
            wake.Merge(FrameWake::AtRealTime(c.until));
            break;
        case WaitKind::Condition:
            // One that may read anything is checked frame by frame; one on the world only can come
            // true in a frame, so it is due only when it already holds.
            if (c.condition && (!c.conditionOnWorld || c.condition())) {
                return FrameWake::EveryFrame();
            }
            break;
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
        case WaitKind::None: // running now (asked from inside a task)
            return FrameWake::EveryFrame();
        }
    }
    return wake;
}

std::size_t TaskScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(chains_.begin(), chains_.end(), [](auto& c) { return !c->stopped && !c->done; }));
}

void TaskScheduler::Collect() {
    if (executing_ > 0 || iterating_ > 0 || !finished_) {
        return; // a task step is on the call stack (its frame must outlive it), or a tick is walking the list
    }
    // Cleared before any frame is destroyed, so that a stop made by a destructor sets it again and
    // gets its own collection.
    finished_ = false;
    // Take the dead chains out first: destroying a frame runs destructors that may start or stop tasks.
    std::vector<std::shared_ptr<TaskChain>> dead;
    std::erase_if(chains_, [&](const std::shared_ptr<TaskChain>& c) {
        if (c->stopped || c->done) {
            dead.push_back(c);
            return true;
        }
        return false;
    });
    for (auto& c : dead) {
        // The handles go first, as they would dangle once the frames are destroyed. Resetting root
        // frees the frames even if someone still holds the chain object.
        c->stack.clear();
        c->root = Task(); // destroys the bottom frame, and with it every awaited child frame
    }
}

} // namespace engine
