#pragma once
// Runs frame tasks (see Task.h for the ownership rules).

#include "engine/Clock.h"
#include "engine/FrameWake.h"
#include "engine/Task.h"

#include <memory>
#include <vector>

namespace engine {

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock) : clock_(clock) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts `task` as a new chain owned by `owner` and runs it up to its first wait.
    TaskHandle Start(Task task, const void* owner = nullptr);
    void Stop(TaskChain& chain);
    // Stops every chain started for this owner.
    void StopAll(const void* owner);
    void StopEverything();

    // Resumes chains whose timed, frame or condition wait is over (once each per call).
    void Tick();
    // Resumes chains waiting for the end of the frame.
    void TickEndOfFrame();

    // When a chain is next resumed, if no frame changes anything before (see FrameWake.h).
    FrameWake NextWake() const;

    std::size_t RunningCount() const;
    const Clock& GetClock() const { return clock_; }
    bool InEndOfFrame() const { return inEndOfFrame_; }

private:
    // The chain must stay alive through the call (owned by the caller, or listed while a tick walks).
    void Resume(TaskChain& chain);
    bool Ready(const TaskChain& c) const;
    void Collect();

    const Clock& clock_;
    std::vector<std::shared_ptr<TaskChain>> chains_;
    int executing_ = 0; // nesting depth of task steps now on the call stack
    int iterating_ = 0; // a tick is walking chains_, which must not shrink under it
    bool inEndOfFrame_ = false;
    bool finished_ = false; // some chain was stopped or ended since the last collection
};

} // namespace engine
