/*
 * Starts SDL, SDL_image and SDL_ttf for the first holder and stops them with the last, counted in
 * g_holders, while each holder starts and quits its own subsystems.
 */
#include "engine/sdl/SdlContext.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace engine {

namespace {
int g_holders = 0;
} // namespace

SdlContext::SdlContext(std::uint32_t subsystems) : subsystems_(subsystems) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (g_holders++ == 0) {
        if (SDL_Init(0) != 0) {
            Log::error(std::string("SDL could not start: ") + SDL_GetError());
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            Log::warning(std::string("SDL_image has no PNG support: ") + IMG_GetError());
        }
        if (TTF_Init() != 0) {
            Log::warning(std::string("SDL_ttf could not start: ") + TTF_GetError());
        }
    }
    // Asking for no subsystem counts as success.
    ok_ = subsystems == 0 || SDL_InitSubSystem(subsystems) == 0;
    if (!ok_) {
        Log::warning(std::string("SDL subsystem could not start: ") + SDL_GetError());
    }
}

SdlContext::~SdlContext() {
    // SDL counts starts, so quitting a subsystem that did not start here could take it from
    // another holder.
    if (ok_ && subsystems_ != 0) {
        SDL_QuitSubSystem(subsystems_);
    }
    if (--g_holders == 0) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

} // namespace engine
