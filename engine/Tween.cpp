#include "engine/Tween.h"

#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    }
    return t;
}

namespace {

// Builds a tween on an object; the object is reached through a weak handle so a destroyed target
// is never touched.
template <class Value, class Get, class Set, class Mix>
Tween Make(Object& target, Value to, float duration, Get get, Set set, Mix mix) {
    Ref<Object> ref(&target);
    auto from = std::make_shared<Value>();
    Tween t;
    t.duration = duration;
    t.target = target.Token();
    t.begin = [ref, from, get] {
        if (Object* o = ref.Get()) {
            *from = get(*o);
        }
    };
    t.apply = [ref, from, to, set, mix](float k) {
        if (Object* o = ref.Get()) {
            set(*o, mix(*from, to, k));
        }
    };
    return t;
}

Vec3 MixVec3(Vec3 a, Vec3 b, float k) {
    return Vec3::Lerp(a, b, k);
}

} // namespace

Tween MoveLocal(Object& target, Vec3 to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return o.GetTransform().LocalPosition(); },
        [](Object& o, Vec3 v) { o.GetTransform().SetLocalPosition(v); }, MixVec3);
}

Tween Move(Object& target, Vec3 worldTo, float duration) {
    return Make(
        target, worldTo, duration, [](Object& o) { return o.GetTransform().Position(); },
        [](Object& o, Vec3 v) { o.GetTransform().SetPosition(v); }, MixVec3);
}

Tween MoveAnchored(Object& target, Vec2 to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return o.GetTransform().AnchoredPosition(); },
        [](Object& o, Vec2 v) { o.GetTransform().SetAnchoredPosition(v); },
        [](Vec2 a, Vec2 b, float k) { return Lerp(a, b, k); });
}

Tween RotateLocal(Object& target, Quat to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return o.GetTransform().LocalRotation(); },
        [](Object& o, Quat q) { o.GetTransform().SetLocalRotation(q); }, Quat::Slerp);
}

Tween Rotate(Object& target, Quat worldTo, float duration) {
    return Make(
        target, worldTo, duration, [](Object& o) { return o.GetTransform().Rotation(); },
        [](Object& o, Quat q) { o.GetTransform().SetRotation(q); }, Quat::Slerp);
}

Tween ScaleTo(Object& target, Vec3 to, float duration) {
    return Make(
        target, to, duration, [](Object& o) { return o.GetTransform().LocalScale(); },
        [](Object& o, Vec3 v) { o.GetTransform().SetLocalScale(v); }, MixVec3);
}

Tween PunchScale(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    const float cycles = static_cast<float>(std::max(1, vibrato)) * 0.5f;
    const float decay = 1.0f + std::max(0.0f, elasticity);
    Tween t = Make(
        target, punch, duration, [](Object& o) { return o.GetTransform().LocalScale(); },
        [](Object& o, Vec3 v) { o.GetTransform().SetLocalScale(v); },
        [cycles, decay](Vec3 start, Vec3 amount, float k) {
            // A damped oscillation that is back at the start value when k reaches 1.
            float wave = std::sin(k * cycles * 2 * kPi) * std::pow(1 - k, decay);
            return start + amount * wave;
        });
    t.ease = Ease::Linear;
    return t;
}

Tween Float(float from, float to, float duration, std::function<void(float)> setter) {
    Tween t;
    t.duration = duration;
    t.begin = [] {};
    t.apply = [from, to, setter = std::move(setter)](float k) { setter(Lerp(from, to, k)); };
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
    };
    std::vector<Member> members;
    float duration = 0;
    float lastStart = 0;
    float elapsed = 0;
    bool active = true;
    bool completed = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    void Add(float start, Tween t) {
        duration = std::max(duration, start + std::max(0.0f, t.duration));
        members.push_back({start, std::move(t), {}});
    }

    // Advances every member to `elapsed`; returns false if the sequence was killed meanwhile.
    bool Advance() {
        for (std::size_t i = 0; i < members.size() && active; ++i) {
            Member& m = members[i];
            if (m.finished || elapsed < m.start) {
                continue;
            }
            if (m.callback) {
                m.finished = true;
                auto fn = m.callback;
                fn();
                continue;
            }
            if (m.tween.target && !m.tween.target->alive) {
                m.finished = true;
                continue;
            }
            if (!m.begun) {
                m.begun = true;
                if (m.tween.begin) {
                    m.tween.begin();
                }
            }
            float k = m.tween.duration > 0 ? Clamp01((elapsed - m.start) / m.tween.duration) : 1.0f;
            if (m.tween.apply) {
                m.tween.apply(EaseValue(m.tween.ease, k));
            }
            if (k >= 1) {
                m.finished = true;
            }
        }
        return active;
    }

    void Finish() {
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
    state_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    SequenceState::Member m;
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
    auto s = state_;
    return WaitUntilWorld([s] { return !s || !s->active; });
}

Sequence TweenRunner::NewSequence() {
    auto s = std::make_shared<SequenceState>();
    running_.push_back(s);
    return Sequence(s);
}

void TweenRunner::Tick(float dt) {
    ticking_ = true;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<SequenceState> s = running_[i];
        if (!s->active) {
            continue;
        }
        s->elapsed = std::min(s->duration, s->elapsed + dt);
        if (!s->Advance()) {
            continue;
        }
        if (s->onUpdate) {
            auto fn = s->onUpdate;
            fn();
        }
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
    if (!ticking_) {
        running_.clear();
    }
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](auto& s) { return s->active; }));
}

} // namespace engine
