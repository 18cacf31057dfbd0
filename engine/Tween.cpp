/*
 * Animates values over time by pairing an action, which knows how to read and write one value,
 * with a duration and an ease. The factories build such tweens; a sequence stores them as members
 * with start times in a shared SequenceState. TweenRunner::Tick moves each active sequence's clock
 * forward and calls Advance, which begins due members, eases their progress and applies it.
 * Callbacks may add members, create sequences or kill the running one, so flags are set before
 * calling out and state is checked again afterwards.
 */
#include "engine/Tween.h"

#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Progress is clamped first, so times outside the tween give the end results 0 or 1.
float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The halves meet at 0.5; at t = 0.75 the second gives 1 - 0.5 * 0.5 / 2 = 0.875.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        // Overshoots: t = 0.5 gives about 1.09, before settling at 1. Paths must therefore accept
        // progress above 1.
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    }
    return t;
}

namespace {

// A straight line from a start to an end value: At(k) is the same as Lerp(from, to, k).
template <class Value>
struct LinePath {
    Value from{};
    Value step{};
    LinePath() = default;
    LinePath(Value a, Value b) : from(a), step(b - a) {}
    Value At(float k) const { return from + step * k; }
};

// A tween of one value of an object's transform. The object is reached through a weak handle, so a
// destroyed target is never touched; the path from the start value is set up once, when it begins.
template <class Value, class Path, class Get, class Set, class MakePath>
class TransformTween final : public TweenAction {
public:
    TransformTween(Object& target, Value to, Get get, Set set, MakePath makePath)
        : ref_(&target), to_(to), get_(get), set_(set), makePath_(makePath) {}

    void Begin() override {
        if (Object* o = ref_.Get()) {
            // Reading the start value here rather than in the constructor lets a tween queued
            // behind another continue from where that one left the object.
            path_ = makePath_(get_(o->GetTransform()), to_);
        }
    }
    void Apply(float eased) override {
        if (Object* o = ref_.Get()) {
            set_(o->GetTransform(), path_.At(eased));
        }
    }

private:
    Ref<Object> ref_;
    Value to_;
    Path path_{};
    // The getters and setters passed in are lambdas without captures, so the attribute allows them
    // to take up no room in the action.
    [[no_unique_address]] Get get_;
    [[no_unique_address]] Set set_;
    [[no_unique_address]] MakePath makePath_;
};

template <class Value, class Path = LinePath<Value>, class Get, class Set, class MakePath>
Tween Make(Object& target, Value to, float duration, Get get, Set set, MakePath makePath) {
    Tween t;
    t.duration = duration;
    // The token lets the sequence retire the member when the object dies, without asking the
    // action.
    t.target = target.Token();
    t.action =
        std::make_shared<TransformTween<Value, Path, Get, Set, MakePath>>(target, to, get, set, makePath);
    return t;
}

template <class Value, class Get, class Set>
Tween MakeLine(Object& target, Value to, float duration, Get get, Set set) {
    return Make<Value>(target, to, duration, get, set,
                       [](Value a, Value b) { return LinePath<Value>(a, b); });
}

template <class Get, class Set>
Tween MakeTurn(Object& target, Quat to, float duration, Get get, Set set) {
    return Make<Quat, QuatArc>(target, to, duration, get, set, [](Quat a, Quat b) { return QuatArc(a, b); });
}

// A damped oscillation of `amount` around the start value, back at the start when k reaches 1.
struct PunchPath {
    Vec3 start{};
    Vec3 amount{};
    float cycles = 1;
    float decay = 1;
    Vec3 At(float k) const {
        // The decay factor reaches 0 at k = 1, which cancels the wave whatever its phase. With 5
        // cycles and a decay of 2, k = 0.05 is the first peak: 1 * 0.95 * 0.95, or about 0.9 of
        // the amount.
        float wave = std::sin(k * cycles * 2 * kPi) * std::pow(1 - k, decay);
        return start + amount * wave;
    }
};

// A turn in world space. A turn that stays where it is (to the rotation it began with) sets it again
// only when something it rests on changed since it last did: the parent's rotation, or its own
// rotation set by something else; otherwise that set would store the same bits.
class WorldTurnTween final : public TweenAction {
public:
    WorldTurnTween(Object& target, Quat to) : ref_(&target), to_(to) {}

    void Begin() override {
        if (Object* o = ref_.Get()) {
            arc_ = QuatArc(o->GetTransform().Rotation(), to_);
        }
    }
    void Apply(float eased) override {
        Object* o = ref_.Get();
        if (!o) {
            return;
        }
        Transform& t = o->GetTransform();
        const Quat world = arc_.At(eased);
        if (!arc_.Still()) {
            t.SetRotation(world);
            return;
        }
        const Transform* parent = t.Parent();
        // The stored local rotation is the parent's inverse times the world one, so a turned
        // parent calls for a new local value even when the world target stands still.
        const Quat above = parent ? parent->Rotation() : Quat::Identity();
        if (set_ && Same(world, world_) && Same(above, above_) && Same(t.LocalRotation(), local_)) {
            return;
        }
        t.SetRotation(world);
        set_ = true;
        world_ = world;
        above_ = above;
        // Read back after the set because SetLocalRotation normalizes its input; the next step
        // must compare with the bits actually stored.
        local_ = t.LocalRotation();
    }

private:
    static bool Same(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }

    Ref<Object> ref_;
    Quat to_;
    QuatArc arc_;
    bool set_ = false;
    Quat world_; // what it set last, with the parent's rotation then and the local rotation it gave
    Quat above_;
    Quat local_;
};

class FloatTween final : public TweenAction {
public:
    FloatTween(float from, float to, std::function<void(float)> setter)
        : from_(from), to_(to), setter_(std::move(setter)) {}
    // Nothing to read: the start value was fixed when the tween was made.
    void Begin() override {}
    void Apply(float eased) override { setter_(Lerp(from_, to_, eased)); }

private:
    float from_;
    float to_;
    std::function<void(float)> setter_;
};

} // namespace

Tween MoveLocal(Object& target, Vec3 to, float duration) {
    return MakeLine(
        target, to, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

Tween Move(Object& target, Vec3 worldTo, float duration) {
    // Each step converts the world position through the parent's current matrix, so the path stays
    // straight in world space even while the parent moves.
    return MakeLine(
        target, worldTo, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

Tween MoveAnchored(Object& target, Vec2 to, float duration) {
    return MakeLine(
        target, to, duration, [](Transform& t) { return t.AnchoredPosition(); },
        [](Transform& t, Vec2 v) { t.SetAnchoredPosition(v); });
}

Tween RotateLocal(Object& target, Quat to, float duration) {
    return MakeTurn(
        target, to, duration, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, Quat q) { t.SetLocalRotation(q); });
}

Tween Rotate(Object& target, Quat worldTo, float duration) {
    Tween t;
    t.duration = duration;
    t.target = target.Token();
    t.action = std::make_shared<WorldTurnTween>(target, worldTo);
    return t;
}

Tween ScaleTo(Object& target, Vec3 to, float duration) {
    return MakeLine(
        target, to, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

Tween PunchScale(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    // vibrato counts half swings: 10 gives 5 full cycles, and the minimum of 1 gives a single
    // swing out and back.
    const float cycles = static_cast<float>(std::max(1, vibrato)) * 0.5f;
    const float decay = 1.0f + std::max(0.0f, elasticity);
    Tween t = Make<Vec3, PunchPath>(
        target, punch, duration, [](Transform& tr) { return tr.LocalScale(); },
        [](Transform& tr, Vec3 v) { tr.SetLocalScale(v); },
        [cycles, decay](Vec3 start, Vec3 amount) {
            return PunchPath{start, amount, cycles, decay};
        });
    // The punch path shapes its own timing; the default OutQuad would crowd the swings into the
    // early part of the duration.
    t.ease = Ease::Linear;
    return t;
}

Tween Float(float from, float to, float duration, std::function<void(float)> setter) {
    Tween t;
    t.duration = duration;
    // No target is set, so this tween is not skipped when some object dies; whatever the setter
    // refers to must outlive the sequence.
    t.action = std::make_shared<FloatTween>(from, to, std::move(setter));
    return t;
}

// --- sequences -----------------------------------------------------------------------------------

struct SequenceState {
    struct Member {
        float start = 0;
        Tween tween;
        std::function<void()> callback; // a callback member has no tween
        bool begun = false;
        bool finished = false;
        bool inStep = false; // same start, length and ease as the member before: the same progress
    };
    std::vector<Member> members;
    float duration = 0;
    // Where Join places its tween. Append and AppendInterval move it; Insert and AppendCallback
    // leave it alone.
    float lastStart = 0;
    float elapsed = 0;
    bool active = true;
    bool completed = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    void Add(float start, Tween t) {
        duration = std::max(duration, start + std::max(0.0f, t.duration));
        // Compared with the last member before the new one is pushed. A mismatch merely means that
        // the progress is computed afresh.
        const bool inStep = !members.empty() && !members.back().callback && members.back().start == start &&
                            members.back().tween.duration == t.duration &&
                            members.back().tween.ease == t.ease;
        members.push_back({start, std::move(t), {}, false, false, inStep});
    }

    // Advances every member to `elapsed`; returns false if the sequence was killed meanwhile.
    // A member's action or callback may add members (which moves them), so a member is looked up
    // again after each call out.
    bool Advance() {
        bool stepped = false; // the member before was stepped in this pass: `k` and `value` are its own
        float k = 1.0f;
        float value = 0;
        for (std::size_t i = 0; i < members.size() && active; ++i) {
            Member& m = members[i];
            if (m.finished || elapsed < m.start) {
                stepped = false;
                continue;
            }
            // Sharing needs both an equal timing and a previous member that really was stepped in
            // this pass; a skipped one leaves no usable progress behind.
            stepped = stepped && m.inStep;
            if (m.callback) {
                stepped = false;
                // Marked before the call, so that a callback which kills the sequence with
                // complete, and so re-enters Advance, does not run again.
                m.finished = true;
                // A copy, because adding members inside the callback can reallocate the list and
                // destroy the function being executed.
                auto fn = m.callback;
                fn();
                continue;
            }
            if (m.tween.target && !m.tween.target->alive) {
                stepped = false;
                m.finished = true;
                continue;
            }
            // Members are visited in list order, so when one long tick covers two queued tweens,
            // the first applies its end value before the second reads its start.
            if (!m.begun) {
                m.begun = true;
                if (m.tween.action) {
                    m.tween.action->Begin();
                }
            }
            Member& live = members[i];
            if (!stepped) {
                // A zero duration goes straight to the end and avoids the division. With start 1,
                // duration 2 and elapsed 1.5, k is 0.25 and OutQuad makes it 0.4375.
                k = live.tween.duration > 0 ? Clamp01((elapsed - live.start) / live.tween.duration) : 1.0f;
                value = EaseValue(live.tween.ease, k);
                stepped = true;
            }
            if (live.tween.action) {
                live.tween.action->Apply(value);
            }
            if (Member& after = members[i]; after.tween.onReach && value >= after.tween.reachAt) {
                // Taken out of the member before the call, which makes it run only once. The test
                // uses the eased value, so with OutBack a reachAt of 1 is met from about 37% of
                // the duration on.
                auto fn = std::move(after.tween.onReach);
                after.tween.onReach = nullptr;
                fn();
            }
            if (k >= 1) {
                members[i].finished = true;
            }
        }
        return active;
    }

    void Finish() {
        // Both flags are set first: inside onComplete the sequence already reads as complete, and
        // a Kill there does nothing.
        completed = true;
        active = false;
        if (onComplete) {
            auto fn = onComplete;
            fn();
        }
    }
};

Sequence Sequence::Create() {
    return World::Current()->Tweens().NewSequence();
}

Sequence& Sequence::Append(Tween t) {
    // Starts at the current end, which joined tweens may have pushed out: Append 2 s, Join 3 s,
    // Append 1 s start at 0, 0 and 3, for a total of 4.
    state_->lastStart = state_->duration;
    state_->Add(state_->duration, std::move(t));
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    state_->Add(state_->lastStart, std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float at, Tween t) {
    state_->Add(std::max(0.0f, at), std::move(t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    state_->lastStart = state_->duration;
    // No member is added; the longer duration alone creates the pause, and at the end of a
    // sequence it delays onComplete.
    state_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    SequenceState::Member m;
    // Takes no time of its own. A tween appended next shares this start but comes later in the
    // list, so the callback runs before that tween begins.
    m.start = state_->duration;
    m.callback = std::move(fn);
    state_->members.push_back(std::move(m));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
    state_->onUpdate = std::move(fn);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    state_->onComplete = std::move(fn);
    return *this;
}

void Sequence::Kill(bool complete) {
    if (!state_ || !state_->active) {
        return;
    }
    if (complete) {
        state_->elapsed = state_->duration;
        // Returns false if a callback killed the sequence on the way, and then onComplete is not
        // run.
        if (state_->Advance()) {
            state_->Finish();
        }
        return;
    }
    state_->active = false;
}

bool Sequence::IsActive() const {
    return state_ && state_->active;
}
bool Sequence::IsComplete() const {
    return state_ && state_->completed;
}
float Sequence::Duration() const {
    return state_ ? state_->duration : 0;
}
float Sequence::Elapsed() const {
    return state_ ? state_->elapsed : 0;
}

WaitAwaiter Sequence::operator co_await() const {
    // The wait holds its own share of the state, so the Sequence handle may go away meanwhile; an
    // empty handle counts as done.
    auto s = state_;
    return WaitUntilWorld([s] { return !s || !s->active; });
}

Sequence TweenRunner::NewSequence() {
    auto s = std::make_shared<SequenceState>();
    // The runner's share keeps the sequence running even if the caller drops its handle.
    running_.push_back(s);
    return Sequence(s);
}

void TweenRunner::Tick(float dt) {
    ticking_ = true;
    // Fixed up front, so sequences created by callbacks during this tick get their first step in
    // the next one.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // While ticking, sequences are only added (a callback may make one), never let go, so the
        // list keeps this one alive.
        SequenceState* s = running_[i].get();
        if (!s->active) {
            continue;
        }
        // Time beyond the end is discarded. An empty sequence has duration 0 and so completes on
        // its first tick.
        s->elapsed = std::min(s->duration, s->elapsed + dt);
        if (!s->Advance()) {
            continue;
        }
        if (s->onUpdate) {
            auto fn = s->onUpdate;
            fn();
        }
        // Checked anew after onUpdate, which may have killed the sequence or appended more, in
        // which case it carries on.
        if (s->active && s->elapsed >= s->duration) {
            s->Finish();
        }
    }
    ticking_ = false;
    std::erase_if(running_, [](const std::shared_ptr<SequenceState>& s) { return !s->active; });
}

void TweenRunner::KillAll() {
    for (auto& s : running_) {
        s->active = false;
    }
    // During a tick the list is still being indexed, so it is left to the erase at the end of
    // Tick. No onComplete runs for sequences killed here.
    if (!ticking_) {
        running_.clear();
    }
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](auto& s) { return s->active; }));
}

} // namespace engine
