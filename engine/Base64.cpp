/*
 * Turns each three bytes into four characters and back, by way of a 24-bit number cut into 8-bit
 * or 6-bit pieces. Encode indexes the alphabet directly; Decode uses a reverse table built from
 * that same alphabet at compile time, so the two directions agree.
 */
#include "engine/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet keep -1, which no real value (0 to 63) can equal. '=' is among
// them, so misplaced padding fails the same test as a foreign character.
constexpr std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    for (auto& v : values) {
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}
constexpr std::array<std::int8_t, 256> kValues = MakeValues();

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The step through unsigned char matters where char is signed: a byte of 0x80 or more
        // would otherwise be sign-extended over the higher bits. "Man" gives 0x4D616E, cut into
        // 19, 22, 5 and 46: "TWFu".
        const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left over; the missing ones count as zero bits. "M" gives 0x4D0000,
        // so 19 and 16, then two pads: "TQ==".
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding passes only in the final places counted above, so "T===" is refused at its
            // second character. The shift still happens, to keep the earlier bits in their places
            // for the byte cuts below.
            if (c == '=' && last && j >= 4 - padding) {
                n <<= 6;
                continue;
            }
            const std::int8_t v = kValues[static_cast<unsigned char>(c)];
            if (v < 0) {
                return std::nullopt;
            }
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (!last || padding < 2) {
            out.push_back(static_cast<std::uint8_t>(n >> 8 & 0xFF));
        }
        if (!last || padding < 1) {
            out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        }
    }
    return out;
}

} // namespace engine
