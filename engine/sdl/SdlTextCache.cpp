/*
 * Turns text labels into white textures and keeps them by label address, so a label that has not
 * changed costs a lookup and no rasterising. Get compares the label with what its entry was last
 * made from and calls Render on a difference; Render asks Rasterise for a surface, several times
 * when shrinking, and uploads the result. The fonts are opened once and shared by all entries, so
 * each rasterising sets its own size and alignment first. Textures belong to the cache: a handle
 * from Get is good until that label is rendered again, purged or cleared.
 */
#include "engine/sdl/SdlTextCache.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 400;
} // namespace

const char* SdlTextCache::RegularFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const char* SdlTextCache::BoldFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

const char* SdlTextCache::SerifFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
}

const char* SdlTextCache::SerifBoldFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // The size given here is only a start; Rasterise sets the wanted one before each use.
    regular_ = TTF_OpenFont(RegularFontPath(), 32);
    bold_ = TTF_OpenFont(BoldFontPath(), 32);
    serif_ = TTF_OpenFont(SerifFontPath(), 32);
    serifBold_ = TTF_OpenFont(SerifBoldFontPath(), 32);
    if (!regular_) {
        Log::warning(std::string("no font for text labels: ") + TTF_GetError());
    }
}

// Must run while the renderer and SDL_ttf are still up, since it destroys textures and closes
// fonts.
SdlTextCache::~SdlTextCache() {
    Clear();
    if (regular_) {
        TTF_CloseFont(regular_);
    }
    for (TTF_Font* font : {bold_, serif_, serifBold_}) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

void SdlTextCache::Clear() {
    for (auto& [key, e] : entries_) {
        if (e.rendered.texture) {
            SDL_DestroyTexture(e.rendered.texture);
        }
    }
    entries_.clear();
}

SDL_Surface* SdlTextCache::Rasterise(const Entry& e, int size) {
    // A missing bold font gives way to the regular one, and serif bold to serif, then to the sans
    // font chosen here.
    TTF_Font* font = e.bold && bold_ ? bold_ : regular_;
    if (e.face == FontFace::Serif) {
        TTF_Font* serif = e.bold && serifBold_ ? serifBold_ : serif_;
        font = serif ? serif : font;
    }
    if (!font) {
        return nullptr;
    }
    TTF_SetFontSize(font, size);
    // Alignments count row by row in threes, so the remainder is the column: 4 % 3 = 1 is centred,
    // 5 % 3 = 2 is right.
    const int column = static_cast<int>(e.alignment) % 3;
    TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    ++renders_;
    // A wrap length of 0 breaks only at line breaks in the text.
    const Uint32 wrap = e.wrap ? static_cast<Uint32>(std::max(1, e.boxWidth)) : 0;
    return TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
}

// Measures by rasterising a throwaway entry: the cached entries stay untouched, but the count of
// renders goes up. The caller's size is used as it is, apart from a minimum of 1.
int SdlTextCache::WrappedHeight(const Text& label, int pixelSize, int boxWidth) {
    Entry e;
    e.text = label.text;
    e.bold = label.bold;
    e.face = label.face;
    e.wrap = true;
    e.alignment = label.alignment;
    e.boxWidth = boxWidth;
    SDL_Surface* surface = e.text.empty() ? nullptr : Rasterise(e, std::max(1, pixelSize));
    if (!surface) {
        return 0;
    }
    const int height = surface->h;
    SDL_FreeSurface(surface);
    return height;
}

void SdlTextCache::Render(Entry& e) {
    if (e.rendered.texture) {
        SDL_DestroyTexture(e.rendered.texture);
        e.rendered = {};
    }
    // One pixel of slack each way keeps a label that misses its box by rounding at its full size.
    auto fits = [&](const SDL_Surface* s) { return s->w <= e.boxWidth + 1 && s->h <= e.boxHeight + 1; };
    SDL_Surface* surface = Rasterise(e, e.size);
    if (surface && e.shrink && !fits(surface)) {
        // The largest size that fits, found by halving the range of sizes.
        int lo = kMinPixelSize, hi = e.size - 1;
        SDL_Surface* best = nullptr;
        // `best` holds the largest fitting surface so far. From size 40 the range is 6..39: 22 is
        // tried first, then 31 if it fits or 13 if not. If nothing fits, `best` stays null and the
        // full-size surface is kept.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            SDL_Surface* s = Rasterise(e, mid);
            if (s && fits(s)) {
                if (best) {
                    SDL_FreeSurface(best);
                }
                best = s;
                lo = mid + 1;
            } else {
                if (s) {
                    SDL_FreeSurface(s);
                }
                hi = mid - 1;
            }
        }
        if (best) {
            SDL_FreeSurface(surface);
            surface = best;
        }
    }
    if (!surface) {
        return;
    }
    e.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.rendered.width = surface->w;
    e.rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.rendered.texture) {
        SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.rendered.texture, SDL_ScaleModeLinear);
    }
}

SdlTextCache::Rendered SdlTextCache::Get(const Text& label, int pixelSize, int boxWidth, int boxHeight,
                                         std::int64_t frame) {
    if (!regular_ || label.text.empty()) {
        return {};
    }
    // Clamped before the comparison, so requests for 500 and 400 pixels share one picture.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    Entry& e = entries_[&label];
    e.lastUsed = frame;
    // Only what shapes the picture counts; the box matters only when the text wraps or shrinks.
    const bool shapeBox = label.wrap || label.shrinkToFit;
    // The address alone proves nothing, as another label may now live there, so the contents are
    // compared too. An entry without a texture never matches and is tried again.
    if (e.rendered.texture && e.text == label.text && e.size == pixelSize && e.bold == label.bold &&
        e.face == label.face && e.wrap == label.wrap && e.shrink == label.shrinkToFit &&
        e.alignment == label.alignment &&
        (!shapeBox || (e.boxWidth == boxWidth && e.boxHeight == boxHeight))) {
        return e.rendered;
    }
    e.text = label.text;
    e.size = pixelSize;
    e.bold = label.bold;
    e.face = label.face;
    e.wrap = label.wrap;
    e.shrink = label.shrinkToFit;
    e.alignment = label.alignment;
    e.boxWidth = boxWidth;
    e.boxHeight = boxHeight;
    Render(e);
    return e.rendered;
}

// Entries last used in frame `olderThan` itself stay.
void SdlTextCache::Purge(std::int64_t olderThan) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < olderThan) {
            if (it->second.rendered.texture) {
                SDL_DestroyTexture(it->second.rendered.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
