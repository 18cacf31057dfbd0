#include "engine/SpriteAtlas.h"

#include "engine/Json.h"
#include "engine/Log.h"

#include <array>
#include <fstream>
#include <memory>

namespace engine {

namespace {

constexpr std::size_t kMaxAtlasJsonBytes = std::size_t{1} << 20;

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxAtlasJsonBytes) {
            return std::nullopt;
        }
    }
    return text;
}

bool ReadInt(const nlohmann::json& object, std::string_view key, int& out) {
    return Json::read(object, key, out);
}

} // namespace

std::optional<std::pair<int, int>> SpriteAtlas::PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;
    }
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (header[i] != kSignature[i]) {
            return std::nullopt;
        }
    }
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(header[at]) << 24) | (static_cast<unsigned>(header[at + 1]) << 16) |
               (static_cast<unsigned>(header[at + 2]) << 8) | static_cast<unsigned>(header[at + 3]);
    };
    // The first chunk of every PNG is IHDR: width then height, big-endian.
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return std::nullopt;
    }
    const unsigned w = be32(16);
    const unsigned h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) {
        return std::nullopt;
    }
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

std::optional<SpriteAtlas> SpriteAtlas::FromJsonText(std::string_view jsonText, TexturePtr texture) {
    auto doc = Json::parse(jsonText, 8);
    const nlohmann::json* sprites = doc ? Json::findKey(*doc, "sprites") : nullptr;
    if (!texture || !sprites || !sprites->is_object()) {
        return std::nullopt;
    }
    SpriteAtlas atlas;
    atlas.texture_ = texture;
    for (const auto& [name, entry] : sprites->items()) {
        int x = 0, y = 0, w = 0, h = 0;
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
            if (l >= 0 && r >= 0 && t >= 0 && b >= 0 && l + r <= w && t + b <= h) {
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
    auto text = ReadSmallFile(jsonFile);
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
    const std::string base(name);
    return Load(folder / (base + ".json"), folder / (base + ".png"));
}

SpritePtr SpriteAtlas::Get(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

} // namespace engine
