#pragma once
// Standard Base64 (RFC 4648: A-Z a-z 0-9 + /, "=" padding, no line breaks).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // The bytes, or nothing when `text` is not Base64: a character outside the alphabet, a length
    // that is not a multiple of four, or padding anywhere but at the end. Line breaks and spaces are
    // not Base64 either.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace engine
