#pragma once

#include "persistence/Singleton.h"

namespace hearts {

// Tears down the scene-local services (those marked ILocalSingleton) before the app switches to the
// scene of another screen design. The destruction itself happens at the end of the frame, like every
// Destroy; the services' OnDestroy runs then (the save manager writes the save file there).
class LocalSingletonsRemover : public Singleton<LocalSingletonsRemover> {
public:
    // Destroys the object of every active scene-local service, then sets QuittingLocal, so that
    // non-persistent services are not recreated until the new scene's services are awoken.
    void Clear();
};

} // namespace hearts
