#pragma once
// The listeners one component added to other objects' events, kept by their ids so they can be
// removed again: those of one event (Remove) or all of them (RemoveAll). Removal goes by id, one
// listener at a time, which is safe at any moment (also while the event is being raised).
//
// Lifetime: an event is either static (lives as long as the program) or a member of a component (the
// `holder` given to Add). RemoveAll skips the listeners of events whose holder has been destroyed.
// Listeners are also added with the group's owner, so they are never called after the owner's death
// even if nobody removes them.

#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class ListenerGroup {
public:
    explicit ListenerGroup(const Trackable* owner) : owner_(owner) {}
    ListenerGroup(const ListenerGroup&) = delete;
    ListenerGroup& operator=(const ListenerGroup&) = delete;

    template <class... Args, class Fn>
    void Add(Event<Args...>& event, Fn&& fn, const Trackable* holder = nullptr) {
        const auto id = event.Add(owner_, typename Event<Args...>::Fn(std::forward<Fn>(fn)));
        Entry entry;
        entry.event = &event;
        entry.holder = holder ? holder->Token() : nullptr;
        entry.remove = [&event, id] { event.Remove(id); };
        entries_.push_back(std::move(entry));
    }

    // Removes this group's listeners of `event` (which must be alive).
    template <class... Args>
    void Remove(Event<Args...>& event) {
        std::vector<std::function<void()>> removals;
        std::erase_if(entries_, [&](Entry& e) {
            if (e.event != &event) {
                return false;
            }
            removals.push_back(std::move(e.remove));
            return true;
        });
        for (auto& r : removals) {
            r();
        }
    }

    // Removes every listener of the group whose event still exists.
    void RemoveAll() {
        std::vector<Entry> entries = std::move(entries_);
        entries_.clear();
        for (Entry& e : entries) {
            if (!e.holder || e.holder->alive) {
                e.remove();
            }
        }
    }

    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        const void* event = nullptr;
        std::shared_ptr<LifeToken> holder;
        std::function<void()> remove;
    };

    const Trackable* owner_;
    std::vector<Entry> entries_;
};

} // namespace engine
