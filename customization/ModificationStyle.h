#pragma once
// The style records of the design items: the file names of each item's pictures, authored with the
// game (one record per item). Names are relative paths without extension (see engine/ResourceReader).

#include <string>

namespace hearts {

struct ModificationStyle {
    std::string previewId; // the item's preview picture, in the collection's previews folder
};

struct TableStyle : ModificationStyle {
    std::string textureId; // the table picture
};

struct BackStyle : ModificationStyle {
    std::string textureId; // the card-back picture
};

struct FrontsStyle : ModificationStyle {
    std::string atlasId; // the sprite sheet holding the 52 card faces
};

} // namespace hearts
