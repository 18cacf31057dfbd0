#pragma once

#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace engine {

// Draws a sprite stretched over the rectangle (nine-sliced when the sprite has a border and the type
// is Sliced), or a plain tinted rectangle when no sprite is set.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };
    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
};

// Draws a whole texture (or the uvRect part of it, in 0..1 units).
class RawImage : public Graphic {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};
};

} // namespace engine
