#pragma once
// Pictures decoded from encoded bytes in memory (PNG or JPEG), for pictures that arrive as data
// rather than as files (the showcase of other games gets them as Base64 text).
//
// The bytes are outside input: before anything is decoded the size written in the picture's header
// is read, and a picture wider or taller than the caller's limit is refused, so a small file that
// claims a huge picture never gets its pixels allocated. Bytes that are neither PNG nor JPEG are
// refused the same way. The decoding itself is done by an installed backend (engine/sdl); without one
// nothing decodes. Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height pixels of 8-bit R, G, B, A, rows from the top
};

class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    virtual std::optional<DecodedImage> Decode(const std::uint8_t* data, std::size_t size) = 0;
};

class ImageDecoder {
public:
    // Width and height from a PNG or JPEG header; nothing for other bytes.
    static std::optional<std::pair<int, int>> ReadSize(const std::uint8_t* data, std::size_t size);

    // The picture, or nothing with the reason in `why`: not PNG or JPEG, larger than
    // maxWidth x maxHeight, no decoder installed, or bytes the decoder cannot read.
    static std::optional<DecodedImage> Decode(const std::uint8_t* data, std::size_t size, int maxWidth,
                                              int maxHeight, std::string* why = nullptr);

    // Installs `decoder` (null for none); returns the one before.
    static IImageDecoder* Install(IImageDecoder* decoder);
    static IImageDecoder* Installed();
};

} // namespace engine
