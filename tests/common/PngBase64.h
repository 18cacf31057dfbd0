#pragma once
// A real PNG of w x h in one colour, as Base64 text (the way the remote showcase list carries
// pictures). Needs SDL_image: for test programs that link the SDL backend.

#include "engine/Base64.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline std::string PngBase64(int w, int h, SDL_Color color = {200, 40, 40, 255}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    std::vector<char> buffer(std::size_t{1} << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(s, rw, 0);
    const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return engine::Base64::Encode(std::string_view(buffer.data(), size));
}

} // namespace test_support
