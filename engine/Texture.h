#pragma once
// Pictures as the user interface sees them. A Texture names a picture file (or a picture made in
// memory) and its pixel size; the renderer loads it once and shares it (see engine/sdl). A Sprite is a
// region of a texture, optionally with a nine-slice border. Both are shared, immutable values.

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture {
    std::string path; // file to load; empty for a picture made in memory
    int width = 0;
    int height = 0;
    std::string name;
    // A picture made in memory: width * height pixels of 8-bit R, G, B, A, rows from the top.
    // The renderer uploads it once per buffer (a new buffer means a new picture).
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
};
using TexturePtr = std::shared_ptr<const Texture>;

struct Sprite {
    TexturePtr texture;
    Rect region; // in texture pixels, y down from the top-left corner of the picture
    std::string name;
    float border[4] = {0, 0, 0, 0}; // nine-slice insets in pixels: left, bottom, right, top
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
