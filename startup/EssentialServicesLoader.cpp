/*
 * Initialises the active service components group by group in rising priority, as one coroutine
 * that suspends while a group is not ready. Components are collected once at the start, so one
 * that appears later is not picked up. They are held as Refs and looked up anew through `service`,
 * because a component may be destroyed during a wait. With no service found, onComplete runs
 * without waiting.
 */
#include "startup/EssentialServicesLoader.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "startup/IEssentialService.h"

#include <algorithm>
#include <vector>

namespace hearts {

engine::Task EssentialServicesLoader::InitServices(std::function<void()> onComplete) {
    std::vector<engine::Ref<engine::Component>> found;
    for (engine::Component* c : GetWorld().FindObjectsOfType<engine::Component>()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<IEssentialService*>(c) != nullptr) {
            found.emplace_back(c);
        }
    }
    auto service = [](const engine::Ref<engine::Component>& ref) {
        return dynamic_cast<IEssentialService*>(ref.Get());
    };
    // No wait lies between the collection and this sort, so the references still resolve and the
    // comparison needs no null test.
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        return service(a)->Priority() < service(b)->Priority();
    });

    std::size_t i = 0;
    while (i < found.size()) {
        IEssentialService* first = service(found[i]);
        if (!first) {
            ++i; // destroyed while an earlier group was loading
            continue;
        }
        const int priority = first->Priority();
        std::size_t end = i;
        // A destroyed entry is taken into the current group, where it is skipped. Priorities 2, 2,
        // 3 with i = 0 give end = 2, and the next round starts at the 3.
        while (end < found.size() && (!service(found[end]) || service(found[end])->Priority() == priority)) {
            ++end;
        }
        std::vector<engine::Ref<engine::Component>> group(found.begin() + static_cast<std::ptrdiff_t>(i),
                                                          found.begin() + static_cast<std::ptrdiff_t>(end));
        // The whole group is started before the wait, so its members can load side by side.
        for (const auto& member : group) {
            if (IEssentialService* s = service(member)) {
                engine::Log::info("Try to init: " + s->Name());
                s->Init();
            }
        }
        // A service destroyed meanwhile no longer holds the group up.
        engine::WaitAwaiter ready = engine::WaitUntil([group, service] {
            return std::all_of(group.begin(), group.end(), [&](const auto& member) {
                IEssentialService* s = service(member);
                return !s || s->IsInitialized();
            });
        });
        co_await ready;
        i = end;
    }
    if (onComplete) {
        onComplete();
    }
}

} // namespace hearts
