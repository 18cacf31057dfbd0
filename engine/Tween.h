#pragma once
// Value animations (tweens) and the sequences that run them.
//
// A Tween describes one animation of one value: how to read its start value when it begins, how to
// apply an eased progress, and its duration. Tweens do nothing on their own: they are appended or
// joined into a Sequence, which the World's TweenRunner advances on game time every frame.
// A tween whose target object has been destroyed is skipped silently; killing a sequence is safe at
// any time, also from its own callbacks. A frame task can `co_await` a sequence: it resumes once the
// sequence has completed or been killed.

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack };
float EaseValue(Ease ease, float t);

// What a tween animates.
class TweenAction {
public:
    virtual ~TweenAction() = default;
    virtual void Begin() = 0;            // reads the start value
    virtual void Apply(float eased) = 0; // applies the eased progress in [0, 1]
};

struct Tween {
    float duration = 0;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<LifeToken> target; // when set and dead, the tween is skipped
    std::shared_ptr<TweenAction> action;
    // Runs once, right after the first step whose eased progress is at least `reachAt`.
    std::function<void()> onReach;
    float reachAt = 1;

    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    Tween& OnReach(float eased, std::function<void()> fn) {
        reachAt = eased;
        onReach = std::move(fn);
        return *this;
    }
};

// Factories. Positions and rotations are read when the tween begins, not when it is made.
Tween MoveLocal(Object& target, Vec3 to, float duration);
Tween Move(Object& target, Vec3 worldTo, float duration);
Tween MoveAnchored(Object& target, Vec2 to, float duration);
Tween RotateLocal(Object& target, Quat to, float duration);
Tween Rotate(Object& target, Quat worldTo, float duration);
Tween ScaleTo(Object& target, Vec3 to, float duration);
// Shakes the scale by `punch` and returns it to where it began.
Tween PunchScale(Object& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween Float(float from, float to, float duration, std::function<void(float)> setter);

struct SequenceState;

class Sequence {
public:
    Sequence() = default;
    // A new sequence on the current world's runner; it starts on the next tween tick.
    static Sequence Create();

    Sequence& Append(Tween t);
    Sequence& Join(Tween t);             // runs with the member appended last
    Sequence& Insert(float at, Tween t); // starts at this time from the sequence start
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& OnUpdate(std::function<void()> fn);
    Sequence& OnComplete(std::function<void()> fn);

    // Stops the sequence; with complete, first jumps every member to its end and runs the callbacks.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;
    float Elapsed() const;
    bool Valid() const { return static_cast<bool>(state_); }

    WaitAwaiter operator co_await() const;

private:
    explicit Sequence(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
    friend class TweenRunner;
    std::shared_ptr<SequenceState> state_;
};

class TweenRunner {
public:
    Sequence NewSequence();
    void Tick(float dt);
    void KillAll();
    std::size_t ActiveCount() const;
    // No sequence is running, nor waiting for the next tick to be let go.
    bool Idle() const { return running_.empty(); }

private:
    std::vector<std::shared_ptr<SequenceState>> running_;
    bool ticking_ = false;
};

} // namespace engine
