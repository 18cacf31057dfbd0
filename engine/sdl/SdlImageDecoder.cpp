/*
 * Decodes an image held in memory into tightly packed RGBA rows, and answers nullopt when a step
 * fails.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::optional<DecodedImage> SdlImageDecoder::Decode(const std::uint8_t* data, std::size_t size) {
    // SDL takes the size as an int, so larger buffers are refused before the cast.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        return std::nullopt;
    }
    // The 1 makes SDL_image close rw, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        return std::nullopt;
    }
    // RGBA32 means the bytes lie as R, G, B, A on either byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad its rows: a width of 3 needs 12 bytes, but pitch
        // can be more.
        std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace engine
