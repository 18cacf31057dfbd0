#pragma once
// A TrueType face at one pixel size, rendering UTF-8 text into coverage masks through SDL2_ttf.
// TTF_Init must have been called (see TextSystem) before a Font is opened, and every Font must be
// closed before TTF_Quit. Fonts may be used from several threads: calls into the library are
// serialised.

#include "tools/art/Mask.h"

#include <string>

struct _TTF_Font;

namespace art {

class Font {
public:
    Font(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&& o) noexcept;
    Font& operator=(Font&& o) noexcept;

    bool Ok() const { return font_ != nullptr; }

    // The text's ink, trimmed to its visible pixels, placed so that canvas (0, 0) is the pen
    // position on the baseline at the left of the first glyph.
    Mask Render(const std::string& utf8) const;
    // The same ink moved so that its visible box is centred on (cx, cy).
    Mask RenderCentred(const std::string& utf8, float cx, float cy) const;

private:
    _TTF_Font* font_ = nullptr;
};

// Owns the SDL2_ttf library for the lifetime of a generator run.
class TextSystem {
public:
    TextSystem();
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

} // namespace art
