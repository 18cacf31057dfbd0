#pragma once
// Keeps the SDL libraries started while anything of the backend is alive.
//
// SDL counts subsystem starts itself; SDL_image and SDL_ttf are started with the first holder and
// stopped with the last. SDL is told to leave SIGINT and SIGTERM alone: the main loop turns them into
// a clean quit (engine/MainLoop.h).

#include <cstdint>

namespace engine {

class SdlContext {
public:
    // `subsystems` are SDL_INIT_* flags; ok() says whether they started.
    explicit SdlContext(std::uint32_t subsystems);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    bool ok() const { return ok_; }

private:
    std::uint32_t subsystems_;
    bool ok_ = false;
};

} // namespace engine
