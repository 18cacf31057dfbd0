/*
 * Queues the active scene-local services and their objects for destruction, then raises the local
 * quitting flag.
 */
#include "persistence/LocalSingletonsRemover.h"

#include "persistence/ILocalSingleton.h"

namespace hearts {

void LocalSingletonsRemover::Clear() {
    engine::World& world = GetWorld();
    // ILocalSingleton is not a component type, so every component is visited and cast.
    for (engine::Component* component : world.FindObjectsOfType<engine::Component>()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<ILocalSingleton*>(component) != nullptr) {
            world.Destroy(&component->GetObject());
            world.Destroy(component);
        }
    }
    SetQuittingLocal(true);
}

} // namespace hearts
