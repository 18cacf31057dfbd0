#pragma once
// Raises an event whose last argument is a continuation and waits until a listener has called it:
//
//     co_await RaiseAndWait(roundEndedEvent, record);
//
// - Nobody listening means nobody can answer: the event is not raised and the task does not wait.
// - A continuation called while the event is being raised lets the task go straight on, in the same
//   step. Otherwise the task waits and resumes on the first frame after the call (checked once a
//   frame from the next frame on, like WaitUntil).
// - A continuation holds nothing of the task but a shared "answered" flag: it may be kept, copied
//   and called after the task was stopped or its owner destroyed, and a second call does nothing.
// - A listener that never calls it keeps the task waiting until the task is stopped.

#include "engine/Event.h"
#include "engine/Task.h"

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

class [[nodiscard]] ContinuationAwaiter {
public:
    using Continuation = std::function<void()>;
    // Raises the event with `next` and answers true, or answers false when nobody listens.
    using Raise = std::function<bool(Continuation next)>;

    explicit ContinuationAwaiter(Raise raise) : raise_(std::move(raise)) {}

    bool await_ready() {
        auto answered = std::make_shared<bool>(false);
        if (!raise_ || !raise_([answered] { *answered = true; }) || *answered) {
            return true;
        }
        wait_ = WaitUntilWorld([answered] { return *answered; }); // answered on the main thread
        return false;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        wait_.Suspend(*h.promise().chain);
    }
    void await_resume() const noexcept {}

private:
    Raise raise_;
    WaitAwaiter wait_{WaitKind::None, 0, {}};
};

// `event` carries the continuation as its last argument; `args` are the ones before it.
template <class... Params, class... Args>
ContinuationAwaiter RaiseAndWait(Event<Params...>& event, Args&&... args) {
    static_assert(sizeof...(Params) == sizeof...(Args) + 1, "pass every argument but the continuation");
    using Last = std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>;
    static_assert(std::is_same_v<std::decay_t<Last>, ContinuationAwaiter::Continuation>,
                  "the event's last argument must be the continuation");
    return ContinuationAwaiter(
        [&event, ... values = std::forward<Args>(args)](ContinuationAwaiter::Continuation next) mutable {
            if (!event.HasListeners()) {
                return false;
            }
            event.Invoke(values..., std::move(next));
            return true;
        });
}

} // namespace engine
