#pragma once
// Weak handles to engine objects and components.
//
// Every Object and Component owns a small shared "life token". A Ref<T> keeps the token and a plain
// pointer; the token is marked dead the moment Destroy() is called, so a Ref reads as absent from then
// on even though the memory itself is only released at the end of the frame. Holding a Ref never keeps
// anything alive. Keep Refs, never raw pointers, across frames.

#include <memory>
#include <stdexcept>

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { token_->alive = false; }

    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    friend class World;
    void MarkDead() { token_->alive = false; }

    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : ptr_(o.Get()), token_(o.Get() ? o.Get()->Token() : nullptr) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Two handles are equal when they point at the same thing (dead handles compare by identity too).
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) {
            throw std::logic_error("use of a destroyed or empty engine reference");
        }
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
