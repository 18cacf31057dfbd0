// The other-games list of the remote settings: the list itself, each entry's priority, and each
// entry's picture (Base64 text, then a PNG or JPEG header checked before anything is decoded).

#include "FuzzSupport.h"

#include "engine/sdl/SdlImageDecoder.h"
#include "startup/RemoteConfigOtherGamesLoader.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hearts::other_games;
    static engine::ScopedSdlImageDecoder decoder;
    std::optional<std::vector<OtherGameData>> list =
        RemoteConfigOtherGamesLoader::Read(std::string(reinterpret_cast<const char*>(data), size));
    if (!list) {
        return 0;
    }
    for (OtherGameData& entry : *list) {
        const engine::TexturePtr picture = entry.Image();
        if (picture && (picture->width > OtherGameData::kMaxImageSide ||
                        picture->height > OtherGameData::kMaxImageSide ||
                        picture->pixels->size() != std::size_t(picture->width) * picture->height * 4)) {
            std::abort(); // a picture past the limits, or pixels that do not match its size
        }
    }
    return 0;
}
