#pragma once
// Decodes PNG and JPEG bytes in memory with SDL_image (needs no window and no SDL_Init).

#include "engine/ImageDecoder.h"

namespace engine {

class SdlImageDecoder : public IImageDecoder {
public:
    std::optional<DecodedImage> Decode(const std::uint8_t* data, std::size_t size) override;
};

// Installs an SdlImageDecoder for its lifetime, then puts the previous decoder back.
class ScopedSdlImageDecoder {
public:
    ScopedSdlImageDecoder() : previous_(ImageDecoder::Install(&decoder_)) {}
    ~ScopedSdlImageDecoder() { ImageDecoder::Install(previous_); }
    ScopedSdlImageDecoder(const ScopedSdlImageDecoder&) = delete;
    ScopedSdlImageDecoder& operator=(const ScopedSdlImageDecoder&) = delete;

private:
    SdlImageDecoder decoder_;
    IImageDecoder* previous_;
};

} // namespace engine
