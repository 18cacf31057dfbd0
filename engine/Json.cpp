/*
 * Wraps nlohmann::json so that parsing reports failure by an empty result and writing follows one
 * compact format. parse runs nestingDepth over the raw text before the library sees it, and the
 * dump overloads and appendString share the same settings, so pieces and whole documents come out
 * alike. Key lookup tries the library's exact find before a linear scan that ignores ASCII case.
 */
#include "engine/Json.h"

#include <charconv>
#include <system_error>

namespace engine {

namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int Json::nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                // Stops at the first bracket past the limit: with limit 64 the 65th open level
                // returns 65, which is all parse needs to refuse the text.
                deepest = depth;
                if (deepest > limit) {
                    return deepest;
                }
            }
            break;
        case ']':
        case '}':
            // Unbalanced closers are the parser's business; just don't go negative.
            depth = depth > 0 ? depth - 1 : 0;
            break;
        default:
            break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> Json::parse(std::string_view text, int maxDepth) {
    // The scan sees brackets exactly where the parser's tokenizer does (outside strings), so a text
    // that passes cannot take the parser deeper than maxDepth.
    if (nestingDepth(text, maxDepth) > maxDepth) {
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value, which must be tested for before
    // the result is used.
    nlohmann::json result = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (result.is_discarded()) {
        return std::nullopt;
    }
    return result;
}

std::string Json::dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Json::appendInt(std::string& out, long long value) {
    char digits[24]; // a 64-bit integer has at most 20 characters
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    // to_chars writes no terminating zero, so the end of the digits comes from written.ptr.
    out.append(digits, written.ptr);
}

void Json::appendString(std::string& out, std::string_view value) {
    // Going through a JSON value gives the quotes, the escapes and the replacement of invalid
    // UTF-8 exactly as dump does.
    out += dump(nlohmann::json(value));
}

nlohmann::json Json::fromFloat(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char buf[64];
    // Widening 0.1f directly gives 0.10000000149011612. Printing the float first gives "0.1", and
    // reading that as a double gives the value that dump writes as 0.1. The plain widened value
    // remains if either conversion fails.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double shortest = static_cast<double>(value);
    if (ec == std::errc()) {
        double parsed = 0;
        auto [p, ec2] = std::from_chars(buf, end, parsed);
        if (ec2 == std::errc() && p == end) {
            shortest = parsed;
        }
    }
    return nlohmann::json(shortest);
}

bool Json::equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range below. Only A to Z are folded, so bytes of multi-byte
    // letters must match exactly.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

const nlohmann::json* Json::findKey(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    if (auto it = object.find(key); it != object.end()) {
        return &*it;
    }
    // The library's default object keeps its keys sorted, so "first" means sort order, not file
    // order: looking up "name" among "Name" and "NAME" finds "NAME".
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (equalsIgnoreCase(it.key(), key)) {
            return &*it;
        }
    }
    return nullptr;
}

nlohmann::json* Json::findKey(nlohmann::json& object, std::string_view key) {
    // as_const selects the const overload; without it this function would call itself. Casting the
    // const away is valid because the object came in as non-const.
    return const_cast<nlohmann::json*>(findKey(std::as_const(object), key));
}

} // namespace engine
