#pragma once

#include "engine/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The typeface family a label is set in (each in a regular and a bold weight).
enum class FontFace { Sans, Serif };

// A UTF-8 text label drawn inside its rectangle. Labels take no clicks unless asked to.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 32; // in canvas units
    bool bold = false;
    FontFace face = FontFace::Sans;
    bool wrap = true;        // wrap at the rectangle's width; otherwise one line
    bool shrinkToFit = true; // scale down (not up) when the text does not fit
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

} // namespace engine
