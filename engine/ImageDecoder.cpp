/*
 * Reads a picture's size straight from its PNG or JPEG header and uses it to decide whether the
 * installed decoder may run at all. Decode goes through ReadSize, which tries PNG and then JPEG,
 * compares the result with the caller's limits, calls the decoder held in g_decoder, and checks
 * the decoded size again. Install must therefore have been called with a decoder before Decode can
 * succeed, while ReadSize works without one.
 */
#include "engine/ImageDecoder.h"

#include <string>

namespace engine {

namespace {

// A plain pointer that is never deleted here: whoever installs a decoder keeps it alive until
// another one, or null, replaces it.
IImageDecoder* g_decoder = nullptr;

// Most significant byte first. The casts come before the shifts because a first byte of 0x80 or
// more, shifted as an int, would reach the sign bit.
std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

int Be16(const std::uint8_t* p) {
    return p[0] << 8 | p[1];
}

std::optional<std::pair<int, int>> PngSize(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover everything read below: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (size < 24) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (data[i] != kSignature[i]) {
            return std::nullopt;
        }
    }
    // IHDR has to be the first chunk, which is what makes the fixed offsets 16 and 20 valid.
    if (data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R') {
        return std::nullopt;
    }
    const std::uint32_t w = Be32(data + 16), h = Be32(data + 20);
    // The upper bound keeps the casts to int below from changing the value.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
std::optional<std::pair<int, int>> JpegSize(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        return std::nullopt;
    }
    std::size_t i = 2;
    // Four bytes are the marker and its two-byte length, so both can be read without a further
    // check.
    while (i + 4 <= size) {
        if (data[i] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = data[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2; // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return std::nullopt; // end of picture or start of scan before any frame header
        }
        // The length counts its own two bytes but not the marker, so anything under 2 is
        // malformed, and the next segment starts at i + 2 + length.
        const std::size_t length = static_cast<std::size_t>(Be16(data + i + 2));
        if (length < 2) {
            return std::nullopt;
        }
        // C4, C8 and CC lie in the start-of-frame range but are not frame headers: they stand for
        // Huffman tables, a reserved marker and arithmetic coding settings.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length (2), precision (1), height (2) and width (2) make 7. The last byte read is at
            // i + 8, hence the i + 9. Height is stored before width.
            if (length < 7 || i + 9 > size) {
                return std::nullopt;
            }
            const int h = Be16(data + i + 5), w = Be16(data + i + 7);
            if (w == 0 || h == 0) {
                return std::nullopt;
            }
            return std::pair{w, h};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<int, int>> ImageDecoder::ReadSize(const std::uint8_t* data, std::size_t size) {
    if (!data) {
        return std::nullopt;
    }
    if (auto png = PngSize(data, size)) {
        return png;
    }
    return JpegSize(data, size);
}

std::optional<DecodedImage> ImageDecoder::Decode(const std::uint8_t* data, std::size_t size, int maxWidth,
                                                 int maxHeight, std::string* why) {
    // Every refusal leaves through here. On success `why` is not touched, so a caller must not
    // take old text in it for a failure.
    auto fail = [why](std::string reason) -> std::optional<DecodedImage> {
        if (why) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    const auto header = ReadSize(data, size);
    if (!header) {
        return fail("not a PNG or JPEG picture");
    }
    const auto [w, h] = *header;
    if (w > maxWidth || h > maxHeight) {
        return fail("the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", more than " +
                    std::to_string(maxWidth) + " x " + std::to_string(maxHeight));
    }
    if (!g_decoder) {
        return fail("no picture decoder");
    }
    std::optional<DecodedImage> image = g_decoder->Decode(data, size);
    if (!image || image->width <= 0 || image->height <= 0) {
        return fail("the picture could not be decoded");
    }
    // The decoder read the real size; a header that lied is caught here.
    if (image->width > maxWidth || image->height > maxHeight) {
        return fail("the picture is larger than its header says");
    }
    return image;
}

IImageDecoder* ImageDecoder::Install(IImageDecoder* decoder) {
    IImageDecoder* previous = g_decoder;
    g_decoder = decoder;
    return previous;
}

IImageDecoder* ImageDecoder::Installed() {
    return g_decoder;
}

} // namespace engine
