#pragma once
// Starts the outside-service clients of the loaded scenes one priority group after another: every
// active component that is an IEssentialService, lowest Priority first (equal priorities in the
// order they were found), writing "Try to init: <Name>" to the debug log before each Init, and
// waiting frame by frame until the whole group reports initialised before the next group starts.
// There is no time-out. The frame task runs on the component it is started on.

#include "engine/Component.h"
#include "engine/Task.h"

#include <functional>

namespace hearts {

class EssentialServicesLoader : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // `onComplete` (may be empty) runs after the last group is ready.
    engine::Task InitServices(std::function<void()> onComplete);
};

} // namespace hearts
