#pragma once
// A picture and the named sprites cut from it, as the art generator writes them: "<atlas>.png" beside
// "<atlas>.json" holding {"sprites":{"<name>":{"x":..,"y":..,"w":..,"h":..,"slice":{"l","t","r","b"}}}}
// (pixels, y down from the top-left corner; "slice" is the optional nine-slice border).
//
// The atlas hands out shared, immutable sprites; holding one keeps the texture description alive.

#include "engine/Texture.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SpriteAtlas {
public:
    SpriteAtlas() = default;

    // Reads the sprite list and the picture's size. Nothing (and one line in the debug log saying why)
    // when either file is missing or malformed.
    static std::optional<SpriteAtlas> Load(const std::filesystem::path& jsonFile,
                                           const std::filesystem::path& pictureFile);
    // "<folder>/<name>.json" and "<folder>/<name>.png".
    static std::optional<SpriteAtlas> LoadNamed(const std::filesystem::path& folder, std::string_view name);
    // From a sprite list already in memory (tests); the picture's size is given.
    static std::optional<SpriteAtlas> FromJsonText(std::string_view jsonText, TexturePtr texture);

    // The sprite of that name, or null.
    SpritePtr Get(std::string_view name) const;
    bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    std::size_t Count() const { return sprites_.size(); }
    const TexturePtr& Texture() const { return texture_; }
    // Calls `fn` with every sprite, in name order.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [name, sprite] : sprites_) {
            fn(sprite);
        }
    }

    // Width and height of a PNG file from its header, or nothing.
    static std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);

private:
    TexturePtr texture_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

} // namespace engine
