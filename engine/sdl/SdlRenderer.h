#pragma once
// Draws a DrawList with an SDL renderer onto its current target, redrawing only what changed.
//
// The target keeps the previous frame's picture. Each item's look (corners, texture region, colour,
// clip, text) is summed up in a hash and matched to the previous frame's item of the same graphic;
// only the screen areas of items that appeared, disappeared, changed or changed places in the drawing
// order are cleared and drawn again, with every item that overlaps them, in order. A frame in which
// nothing moved costs no drawing at all. Invalidate() (a new or lost target) makes the next frame
// draw everything.
//
// Upright quads go through SDL_RenderCopy / SDL_RenderFillRect on whole pixels; rotated, squashed or
// mirrored ones through SDL_RenderGeometry, with the colour (tint x group opacity) on the vertices.
// With the software renderer, a picture drawn at the same scaled size in two frames running is
// scaled once into a texture of its own and copied from then on (turned ones too, as a rotated copy;
// one turned by whole quarter turns is turned once, into a copy drawn from then on as an upright one). Text
// labels come from the text cache and are placed in their box by their alignment, following the box's corners
// (so a label turns and squashes with its card). Textures and labels unused for a while are released every
// few seconds.

#include "engine/Math.h"
#include "engine/TextMetrics.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class DrawList;
struct DrawItem;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Brings the target (width x height pixels) up to date with `list`.
    void Draw(const DrawList& list, int width, int height) { Draw(list, SDL_Rect{0, 0, width, height}); }
    // The same for an area of the target: nothing is drawn outside it.
    void Draw(const DrawList& list, const SDL_Rect& target);
    // The rectangles the last Draw drew again (none when nothing changed).
    const std::vector<SDL_Rect>& Damage() const { return damage_; }
    // The target's picture is gone or new: the next Draw draws everything.
    void Invalidate() { invalid_ = true; }
    // The renderer lost its textures (device reset): load everything again.
    void ResetTextures();

    Color background = Color::Black();

    SDL_Renderer* Get() const { return renderer_; }
    SdlTextCache& Texts() { return texts_; }
    SdlTextureCache& Textures() { return textures_; }
    // What the last Draw did: items drawn, and the part of the picture (0..1) drawn again.
    int DrawnItems() const { return drawnItems_; }
    double RedrawnShare() const { return redrawnShare_; }

private:
    TextMetrics::Measure previousMeasure_;
    bool measuring_ = false;
    struct Look {
        const void* key = nullptr; // the graphic
        int part = 0;              // which of the graphic's items (a nine-slice has nine)
        std::uint64_t hash = 0;
        SDL_Rect bounds{};
    };
    struct LookKey {
        const void* key;
        int part;
        bool operator==(const LookKey&) const = default;
    };
    struct LookKeyHash {
        std::size_t operator()(const LookKey& k) const {
            return std::hash<const void*>{}(k.key) ^
                   (static_cast<std::size_t>(k.part) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Placed {
        SdlTextCache::Rendered text;
        Vec2 quad[4];
    };
    struct ScaledKey {
        SDL_Texture* texture;
        int sx, sy, sw, sh, w, h;
        int turn; // 0 upright; else quarter turns x 2 + 1 when mirrored
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };

    void Prepare(const DrawList& list, const SDL_Rect& area);
    void AddDamage(SDL_Rect r);
    void DrawQuad(const DrawItem& item);
    void DrawText(const DrawItem& item, const Placed& placed);
    void Geometry(SDL_Texture* texture, const Vec2 corner[4], const float uv[8], SDL_Color color);
    // Software renderer: a turned (not squashed) rectangle copied from a texture scaled to its size,
    // which SDL draws far faster than geometry. False when it cannot be done this way (yet).
    bool CopyTurned(SDL_Texture* texture, const SDL_Rect& src, const Vec2 corner[4], SDL_Color color);
    void SetClip(const DrawList& list, int clip, const SDL_Rect& damage);
    // The region `src` of `texture` scaled to w x h (or turned at its own size, see ScaledKey), or
    // null while drawing it scaled as it goes is cheaper.
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h, int turn = 0);
    void PurgeScaled(std::int64_t olderThan);
    void DropCopiesOf(SDL_Texture* gone);

    SDL_Renderer* renderer_;
    bool software_ = false;
    SdlTextureCache textures_;
    SdlTextCache texts_;
    std::int64_t frame_ = 0;
    bool invalid_ = true;
    SDL_Rect screen_{};

    std::vector<Look> now_, before_;
    std::vector<Placed> placed_;
    std::unordered_map<LookKey, int, LookKeyHash> beforeIndex_;
    std::vector<char> matched_;
    std::vector<SDL_Rect> damage_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    int drawnItems_ = 0;
    double redrawnShare_ = 0;
};

} // namespace engine
