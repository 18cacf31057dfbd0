#pragma once
// Draws a DrawList with an SDL renderer onto its current target.
//
// Upright quads go through SDL_RenderCopy / SDL_RenderFillRect on whole pixels; rotated, squashed or mirrored
// ones through SDL_RenderGeometry, with the colour (tint x group opacity) on the vertices. Text labels come
// from the text cache and are placed in their box by their alignment, following the box's corners (so a label
// turns and squashes with its card). Textures and labels unused for a while are released every few seconds.

#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <cstdint>

namespace engine {

class DrawList;
struct DrawItem;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list);
    // The renderer lost its textures (device reset): load everything again.
    void ResetTextures();

    SDL_Renderer* Get() const { return renderer_; }
    SdlTextCache& Texts() { return texts_; }
    SdlTextureCache& Textures() { return textures_; }

private:
    void DrawQuad(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void Geometry(SDL_Texture* texture, const Vec2 corner[4], const float uv[8], SDL_Color color);
    void SetClip(const DrawList& list, int clip);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextCache texts_;
    std::int64_t frame_ = 0;
    int clip_ = -2; // the clip set on the renderer (-1 none, -2 unknown)
};

} // namespace engine
