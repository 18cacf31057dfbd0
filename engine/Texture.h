#pragma once
// Pictures as the user interface sees them. A Texture names a picture file (or a picture made in
// memory) and its pixel size; the renderer loads it once and shares it (see engine/sdl). A Sprite is a
// region of a texture, optionally with a nine-slice border. Both are shared, immutable values.

#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine {

struct Texture {
    std::string path; // file to load; empty for a picture made in memory
    int width = 0;
    int height = 0;
    std::string name;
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
