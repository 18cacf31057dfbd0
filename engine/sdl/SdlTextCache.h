#pragma once
// Text labels rasterised with SDL_ttf (DejaVu Sans and DejaVu Serif, regular and bold), kept as
// textures. A face that cannot be opened falls back to the sans face.
//
// A label is rendered in white, once, and drawn tinted; it is rendered again only when its text,
// pixel size, weight, wrap width or alignment changes, so fading or recolouring a label costs nothing.
// Wrapping breaks lines at the box's width; shrink-to-fit picks the largest size (not above the
// label's own) at which the text fits its box.

#include "engine/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class SdlTextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0; // pixels
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The label at `pixelSize` in a box `boxWidth` x `boxHeight` pixels.
    Rendered Get(const Text& label, int pixelSize, int boxWidth, int boxHeight, std::int64_t frame);
    void Purge(std::int64_t olderThan);
    // The height in pixels of the label's text at `pixelSize`, wrapped at `boxWidth` pixels (0 when
    // there are no fonts).
    int WrappedHeight(const Text& label, int pixelSize, int boxWidth);
    void Clear();
    // Rasterisations so far (each change of a label costs one; shrinking may cost a few).
    int Renders() const { return renders_; }
    bool HasFonts() const { return regular_ != nullptr; }

    static const char* RegularFontPath();
    static const char* BoldFontPath();
    static const char* SerifFontPath();
    static const char* SerifBoldFontPath();

private:
    struct Entry {
        std::string text;
        int size = 0, boxWidth = 0, boxHeight = 0;
        bool bold = false, wrap = false, shrink = false;
        FontFace face = FontFace::Sans;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        Rendered rendered;
        std::int64_t lastUsed = 0;
    };
    SDL_Surface* Rasterise(const Entry& e, int size);
    void Render(Entry& e);

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    TTF_Font* serif_ = nullptr;
    TTF_Font* serifBold_ = nullptr;
    std::unordered_map<const Text*, Entry> entries_;
    int renders_ = 0;
};

} // namespace engine
