#pragma once

namespace hearts {

// Marks a single-instance service that belongs to one game scene. LocalSingletonsRemover destroys
// every such service before a switch of screen design, so the new scene builds fresh ones.
class ILocalSingleton {
public:
    virtual ~ILocalSingleton() = default;
};

} // namespace hearts
