/*
 * Answers how tall a label's wrapped text is, through one process-wide measure that can be swapped
 * at run time. WrappedHeight asks the installed measure and falls back on Estimate when there is
 * none.
 */
#include "engine/TextMetrics.h"

#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace engine {

namespace {

TextMetrics::Measure& Installed() {
    static TextMetrics::Measure measure;
    return measure;
}

} // namespace

TextMetrics::Measure TextMetrics::Install(Measure measure) {
    // The old measure is handed back so that a caller can reinstall it later.
    return std::exchange(Installed(), std::move(measure));
}

float TextMetrics::WrappedHeight(const Text& label, float width) {
    const Measure& measure = Installed();
    return measure ? measure(label, width) : Estimate(label, width);
}

float TextMetrics::Estimate(const Text& label, float width) {
    const float glyph = label.fontSize * 0.62f;
    // At font size 32 a glyph counts as 19.84 wide, so width 200 holds 10 per line; 25 glyphs take
    // 3 lines, 124.8 tall. A width below one glyph still holds one.
    const float perLine = std::max(1.0f, std::floor(std::max(width, glyph) / glyph));
    float lines = 0;
    std::string_view rest = label.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, end);
        const auto glyphs = static_cast<float>(std::count_if(paragraph.begin(), paragraph.end(), [](char c) {
            // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter is one
            // glyph.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
        // An empty paragraph still takes a line: "a\n" counts as two.
        lines += std::max(1.0f, std::ceil(glyphs / perLine));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return lines * label.fontSize * 1.3f;
}

} // namespace engine
