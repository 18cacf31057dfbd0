/*
 * Turns a JSON sprite list and the pixel size of its picture into a table of shared sprites looked
 * up by name. LoadNamed builds the two paths for Load, which describes the picture in one Texture
 * and hands it with the list's text to FromJsonText. An unusable list yields no atlas at all,
 * while an unusable entry costs only that one sprite.
 */
#include "engine/SpriteAtlas.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResourceReader.h"

#include <memory>

namespace engine {

namespace {

constexpr std::size_t kMaxAtlasJsonBytes = std::size_t{1} << 20;

bool ReadInt(const nlohmann::json& object, std::string_view key, int& out) {
    return Json::read(object, key, out);
}

} // namespace

std::optional<std::pair<int, int>> SpriteAtlas::PngSize(const std::filesystem::path& file) {
    return engine::ResourceReader::PngSize(file);
}

std::optional<SpriteAtlas> SpriteAtlas::FromJsonText(std::string_view jsonText, TexturePtr texture) {
    auto doc = Json::parse(jsonText, 8);
    const nlohmann::json* sprites = doc ? Json::findKey(*doc, "sprites") : nullptr;
    // The texture is checked up front because every entry is measured against its width and
    // height. An empty "sprites" object passes and gives an atlas with no sprites, not a failure.
    if (!texture || !sprites || !sprites->is_object()) {
        return std::nullopt;
    }
    SpriteAtlas atlas;
    atlas.texture_ = texture;
    for (const auto& [name, entry] : sprites->items()) {
        int x = 0, y = 0, w = 0, h = 0;
        // A region needs a positive size and may touch the picture's edge but not cross it: in a
        // picture 64 wide, x 48 with w 16 ends at 64 and is kept, x 49 with w 16 is skipped.
        if (!ReadInt(entry, "x", x) || !ReadInt(entry, "y", y) || !ReadInt(entry, "w", w) ||
            !ReadInt(entry, "h", h) || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture->width ||
            y + h > texture->height) {
            Log::warning("sprite atlas: skipping malformed sprite " + name);
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->region =
            Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        sprite->name = name;
        if (const nlohmann::json* slice = Json::findKey(entry, "slice"); slice && slice->is_object()) {
            int l = 0, t = 0, r = 0, b = 0;
            ReadInt(*slice, "l", l);
            ReadInt(*slice, "t", t);
            ReadInt(*slice, "r", r);
            ReadInt(*slice, "b", b);
            // Insets that are negative or would overlap leave the sprite without a border instead
            // of rejecting it: with w 10, l 4 and r 6 just fit, l 5 and r 6 do not.
            if (l >= 0 && r >= 0 && t >= 0 && b >= 0 && l + r <= w && t + b <= h) {
                // The order changes from the list's l, t, r, b to the left, bottom, right, top of
                // Sprite::border: l 1, t 2, r 3, b 4 is stored as 1, 4, 3, 2.
                sprite->border[0] = static_cast<float>(l);
                sprite->border[1] = static_cast<float>(b);
                sprite->border[2] = static_cast<float>(r);
                sprite->border[3] = static_cast<float>(t);
            }
        }
        atlas.sprites_[name] = std::move(sprite);
    }
    return atlas;
}

std::optional<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& jsonFile,
                                             const std::filesystem::path& pictureFile) {
    auto size = PngSize(pictureFile);
    if (!size) {
        Log::warning("sprite atlas: cannot read the picture " + pictureFile.string());
        return std::nullopt;
    }
    auto text = engine::ResourceReader::ReadFile(jsonFile, kMaxAtlasJsonBytes);
    if (!text) {
        Log::warning("sprite atlas: cannot read " + jsonFile.string());
        return std::nullopt;
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->path = pictureFile.string();
    texture->width = size->first;
    texture->height = size->second;
    texture->name = pictureFile.stem().string();
    auto atlas = FromJsonText(*text, texture);
    if (!atlas) {
        Log::warning("sprite atlas: " + jsonFile.string() + " is not a sprite list");
    }
    return atlas;
}

std::optional<SpriteAtlas> SpriteAtlas::LoadNamed(const std::filesystem::path& folder,
                                                  std::string_view name) {
    // The extension is appended, not replaced, so a name with a dot stays whole: "ui.v2" gives
    // "ui.v2.json" and "ui.v2.png".
    const std::string base(name);
    return Load(folder / (base + ".json"), folder / (base + ".png"));
}

SpritePtr SpriteAtlas::Get(std::string_view name) const {
    // The map's std::less<> lets find take the string_view directly, without building a
    // std::string.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

} // namespace engine
