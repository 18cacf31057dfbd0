#include "engine/sdl/SdlMessageBox.h"

#include <SDL.h>

namespace engine {

bool ShowErrorMessageBox(const std::string& title, const std::string& text) {
    // SDL opens the display for the dialog on its own; it fails quietly when there is none.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

} // namespace engine
