/*
 * Makes, reads, prints and hashes 16-byte ids. The bytes are held in printing order: generation
 * fills them from the top end of two 64-bit draws, Parse fills them from left to right, and
 * ToString writes them back the same way. Parse therefore restores what ToString wrote.
 */
#include "engine/Uuid.h"

namespace engine {

namespace {

constexpr char kHex[] = "0123456789abcdef";

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Offsets in the text. ToString puts the same dashes before bytes 4, 6, 8 and 10: byte 6 follows
// 12 digits and one dash, so its dash is at 13.
bool isDashPosition(size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

Uuid Uuid::NewGuid() {
    return NewGuid(Random::global());
}

Uuid Uuid::NewGuid(Random::Generator& generator) {
    std::array<std::uint8_t, 16> bytes{};
    const std::uint64_t words[2] = {generator.next64(), generator.next64()};
    for (int i = 0; i < 16; ++i) {
        // Byte 0 takes shift 56 of the first word, byte 7 shift 0, and byte 8 starts the second
        // word at 56 again.
        bytes[static_cast<size_t>(i)] = static_cast<std::uint8_t>(words[i / 8] >> (56 - 8 * (i % 8)));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::Parse(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes{};
    size_t b = 0;
    for (size_t i = 0; i < text.size();) {
        if (isDashPosition(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        int hi = hexValue(text[i]);
        // In range: every group between dashes has an even length, so a pair cannot start on the
        // last character.
        int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[b++] = static_cast<std::uint8_t>(hi << 4 | lo);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::ToString() const {
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[bytes_[i] >> 4];
        text += kHex[bytes_[i] & 0x0F];
    }
    return text;
}

std::size_t Uuid::hash() const {
    // FNV-1a over the bytes; the bytes are random already, this only has to mix them into size_t.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t byte : bytes_) {
        h = (h ^ byte) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>(h);
}

} // namespace engine
