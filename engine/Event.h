#pragma once
// Multicast callbacks.
//
// Listeners are kept in order of addition and identified by the id that Add() returns, or by an owner
// pointer given at Add(). A listener added with a Trackable owner is skipped (and dropped) once that
// owner is destroyed, so a component that forgets to unsubscribe is never called after its death.
// Raising is re-entrant: listeners may add, remove or clear while the event is being raised; a
// listener removed during a raise is not called later in that raise, one added is not called until
// the next raise.

#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Id = std::uint64_t;
    using Fn = std::function<void(Args...)>;

    Id Add(Fn fn, const void* owner = nullptr) { return Insert(std::move(fn), owner, nullptr); }
    Id Add(const Trackable* owner, Fn fn) { return Insert(std::move(fn), owner, owner->Token()); }

    bool Remove(Id id) {
        for (auto& s : slots_) {
            if (s->id == id && !s->removed) {
                Drop(*s);
                return true;
            }
        }
        return false;
    }
    // Removes every listener added with this owner; returns how many.
    int RemoveOwner(const void* owner) {
        int n = 0;
        for (auto& s : slots_) {
            if (s->owner == owner && !s->removed) {
                s->removed = true; // compacted after the loop: erasing here would skip slots
                ++n;
            }
        }
        Compact();
        return n;
    }
    void Clear() {
        for (auto& s : slots_) {
            s->removed = true;
        }
        Compact();
    }

    bool HasListeners() const {
        for (auto& s : slots_) {
            if (!s->removed && (!s->ownerToken || s->ownerToken->alive)) {
                return true;
            }
        }
        return false;
    }
    int Count() const {
        int n = 0;
        for (auto& s : slots_) {
            n += (!s->removed && (!s->ownerToken || s->ownerToken->alive)) ? 1 : 0;
        }
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
            std::shared_ptr<Slot> slot = slots_[i]; // keeps the callable alive while it runs
            if (slot->removed) {
                continue;
            }
            if (slot->ownerToken && !slot->ownerToken->alive) {
                Drop(*slot);
                continue;
            }
            slot->fn(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        Id id;
        const void* owner;
        std::shared_ptr<LifeToken> ownerToken;
        Fn fn;
        bool removed = false;
    };

    Id Insert(Fn fn, const void* owner, std::shared_ptr<LifeToken> token) {
        auto s = std::make_shared<Slot>(Slot{++nextId_, owner, std::move(token), std::move(fn)});
        slots_.push_back(std::move(s));
        return nextId_;
    }
    void Drop(Slot& s) {
        s.removed = true;
        Compact();
    }
    void Compact() {
        if (raising_ > 0) {
            return;
        }
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return s->removed; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    Id nextId_ = 0;
    int raising_ = 0;
};

} // namespace engine
