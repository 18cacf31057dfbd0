#pragma once
// A small state machine that runs enter steps of its owner.
//
// - A change to the state the machine is already in does nothing.
// - Any other change first stops the enter frame task of the machine that is still running, then
//   switches and runs the new state's enter step at once, within the change call. An enter step that
//   is a frame task is started on the owner and runs up to its first wait before the change returns.
// - States without an enter step are simply switched to.
// The state is switched before the enter step runs, so an enter step may itself change state.
// Enter tasks are owned by the owner component: stopping all of the owner's tasks stops them too.

#include "engine/Component.h"
#include "engine/Task.h"

#include <functional>
#include <map>
#include <optional>

namespace hearts {

template <class TState>
class StateMachine {
public:
    StateMachine() = default;

    void Initialize(engine::Component& owner) {
        owner_ = &owner;
        current_.reset();
    }
    void BindEnter(TState state, std::function<void()> step) { steps_[state] = Step{std::move(step), {}}; }
    void BindEnterTask(TState state, std::function<engine::Task()> task) {
        steps_[state] = Step{{}, std::move(task)};
    }

    void ChangeState(TState state) {
        if (current_ && *current_ == state) {
            return;
        }
        running_.Stop();
        running_ = {};
        current_ = state;
        auto it = steps_.find(state);
        if (it == steps_.end()) {
            return;
        }
        if (it->second.task) {
            if (owner_) {
                running_ = owner_->StartTask(it->second.task());
            }
        } else if (it->second.step) {
            it->second.step();
        }
    }

    std::optional<TState> State() const { return current_; }
    bool IsEnterTaskRunning() const { return running_.IsRunning(); }

private:
    struct Step {
        std::function<void()> step;
        std::function<engine::Task()> task;
    };
    engine::Component* owner_ = nullptr;
    std::map<TState, Step> steps_;
    std::optional<TState> current_;
    engine::TaskHandle running_;
};

} // namespace hearts
