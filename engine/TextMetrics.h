#pragma once
// How tall a label's text is once wrapped at a width, in canvas units. The backend that draws text
// installs a measure with its fonts; without one (headless runs) a generous estimate from the font
// size stands in, so what is sized by it is never shorter than the text.

#include <functional>

namespace engine {

class Text;

class TextMetrics {
public:
    using Measure = std::function<float(const Text& label, float width)>;

    // Installs `measure` (null: the estimate again) and returns the one it replaces.
    static Measure Install(Measure measure);
    static float WrappedHeight(const Text& label, float width);
    // The estimate: glyphs taken as 0.62 of the font size wide, lines 1.3 of it tall.
    static float Estimate(const Text& label, float width);
};

} // namespace engine
