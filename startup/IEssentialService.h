#pragma once
// An outside-service client that must be ready before the game scene loads. The start-up loader
// finds every active one in the loaded scenes, starts them one priority group after another (lower
// numbers first) and waits, frame by frame, until each of a group reports IsInitialized. There is
// no time-out, so a service must report initialised also when its outside service fails.

#include <string>

namespace hearts {

class IEssentialService {
public:
    virtual ~IEssentialService() = default;
    virtual bool IsInitialized() const = 0;
    virtual int Priority() const = 0;
    // A short label for log lines.
    virtual std::string Name() const = 0;
    // Starts initialisation; it may finish in a later frame.
    virtual void Init() = 0;
};

} // namespace hearts
