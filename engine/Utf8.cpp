/*
 * Validates and walks UTF-8 text one code point at a time. SequenceLength is the single judge of
 * what is well formed, and returns 0 for anything else. Counting and indexing go through
 * UnitLength, which takes a bad byte as one unit, while SanitizeLine drops it.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

std::size_t SequenceLength(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t n = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        n = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the Unicode range and surrogates. C0 AF decodes to 0x2F,
    // below the two-byte minimum of 0x80.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

namespace {
// Length of the unit at s[0] as editing sees it: a well-formed sequence, or one stray byte.
std::size_t UnitLength(std::string_view s) {
    std::size_t n = SequenceLength(s);
    // Never 0, so loops that add this always move forward.
    return n == 0 ? 1 : n;
}
} // namespace

std::size_t Length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += UnitLength(s.substr(i))) {
        ++count;
    }
    return count;
}

std::size_t Utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = UnitLength(s.substr(i));
        // Four-byte sequences lie above U+FFFF and need a surrogate pair in UTF-16.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::size_t Offset(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < index && i < s.size(); ++k) {
        i += UnitLength(s.substr(i));
    }
    // An index past the last unit yields the size of the text.
    return i < s.size() ? i : s.size();
}

std::string SanitizeLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = SequenceLength(s.substr(i));
        if (n == 0) {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        // C2 80 to C2 9F encode the control characters U+0080 to U+009F; C2 A0, the no-break
        // space, is kept.
        const bool c1Control = n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;
        if ((n > 1 && !c1Control) || (n == 1 && c >= 0x20 && c != 0x7F)) {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

} // namespace engine::utf8
