/*
 * Turns UTF-8 text into coverage masks by drawing it with SDL2_ttf and keeping only the alpha
 * channel. One mutex shared by all Font objects guards opening, drawing and closing, while
 * trimming works on a surface that belongs to the call and needs no lock. A font that failed to
 * open still accepts calls and returns empty masks. RenderCentred only shifts what Render
 * produced.
 */
#include "tools/art/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

namespace art {

namespace {
// FreeType faces share one library object, which is not safe to use from two threads at once.
std::mutex& TtfMutex() {
    // A function-local static is initialised exactly once, even when several threads arrive
    // together.
    static std::mutex m;
    return m;
}
} // namespace

Font::Font(const std::string& path, int pixelSize) {
    const std::lock_guard lock(TtfMutex());
    font_ = TTF_OpenFont(path.c_str(), pixelSize);
    if (font_ == nullptr) {
        std::fprintf(stderr, "cannot open font %s: %s\n", path.c_str(), TTF_GetError());
    } else {
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    }
}

Font::~Font() {
    const std::lock_guard lock(TtfMutex());
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
    }
}

// The source is left null, so its destructor closes nothing.
Font::Font(Font&& o) noexcept : font_(std::exchange(o.font_, nullptr)) {}

Font& Font::operator=(Font&& o) noexcept {
    // Without this check, self-assignment would close the face and then keep the pointer to it.
    if (this != &o) {
        if (font_ != nullptr) {
            const std::lock_guard lock(TtfMutex());
            TTF_CloseFont(font_);
        }
        font_ = std::exchange(o.font_, nullptr);
    }
    return *this;
}

Mask Font::Render(const std::string& utf8) const {
    if (font_ == nullptr || utf8.empty()) {
        return {};
    }
    SDL_Surface* raw = nullptr;
    int ascent = 0;
    {
        const std::lock_guard lock(TtfMutex());
        // Drawn in opaque white because only the alpha, the glyphs' coverage, is read afterwards.
        raw = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        ascent = TTF_FontAscent(font_);
    }
    if (raw == nullptr) {
        std::fprintf(stderr, "cannot render \"%s\": %s\n", utf8.c_str(), TTF_GetError());
        return {};
    }
    // Puts alpha in byte 3 of each pixel, where the lambda below reads it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (s == nullptr) {
        return {};
    }
    auto alpha = [&](int x, int y) {
        const auto* row =
            static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        return row[x * 4 + 3];
    };
    // Inside-out bounds: if no pixel is visible, as with a lone space, x1 stays -1 and the mask
    // stays empty.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alpha(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    Mask m;
    // Bounds are inclusive, hence the + 1 in the sizes. With an ascent of 20 and ink starting in
    // row 6, the mask's y is -14.
    if (x1 >= 0) {
        // Surface row 0 is the top of the line: the baseline lies `ascent` rows below it.
        m = Mask(x0, y0 - ascent, x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                m.Local(x - x0, y - y0) = static_cast<float>(alpha(x, y)) / 255.0f;
            }
        }
    }
    SDL_FreeSurface(s);
    return m;
}

Mask Font::RenderCentred(const std::string& utf8, float cx, float cy) const {
    Mask m = Render(utf8);
    if (m.Empty()) {
        return m;
    }
    // Moves by whole pixels so coverage is not resampled: ink at x = 2, 9 wide, has its centre at
    // 6.5, and centring on 50 shifts it by 43.5, rounded to 44.
    const float mx = static_cast<float>(m.X()) + static_cast<float>(m.Width()) / 2;
    const float my = static_cast<float>(m.Y()) + static_cast<float>(m.Height()) / 2;
    return m.Translated(static_cast<int>(std::lround(cx - mx)), static_cast<int>(std::lround(cy - my)));
}

TextSystem::TextSystem() {
    ok_ = TTF_Init() == 0;
    if (!ok_) {
        std::fprintf(stderr, "cannot start SDL2_ttf: %s\n", TTF_GetError());
    }
}

TextSystem::~TextSystem() {
    // Balances only a TTF_Init that succeeded.
    if (ok_) {
        TTF_Quit();
    }
}

} // namespace art
