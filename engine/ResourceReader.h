#pragma once
// The game's read-only resources: the pictures and sheets shipped with the game, addressed by a
// relative path without file extension ("Tables/felt_green") under one resource folder (the
// installed or built asset folder, set once by the app).
//
// LoadTexture never fails: a picture that is missing or is not a readable PNG gives one line in the
// debug log and a plain stand-in picture of the size asked for, so a card or a table never shows as
// a hole or a black square. Main thread only.

#include "engine/Texture.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class ResourceReader {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // "<root>/<relative><extension>".
    static std::filesystem::path PathOf(std::string_view relative, std::string_view extension);

    // The picture "<relative>.png". `standInSize` is the size of the stand-in when it cannot be read.
    static TexturePtr LoadTexture(std::string_view relative, std::pair<int, int> standInSize = {64, 64});
    // A plain picture in memory: a light warm grey with a darker rim, of the given size.
    static TexturePtr StandIn(int width, int height, std::string name);
    // The text of "<relative><extension>", or nothing when it is missing or larger than `maxBytes`.
    static std::optional<std::string> ReadText(std::string_view relative, std::string_view extension,
                                               std::size_t maxBytes = std::size_t{1} << 20);

    // The bytes of `file`, or nothing when it is missing or larger than `maxBytes`.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               std::size_t maxBytes = std::size_t{1} << 20);
    // Width and height of a PNG file from its header, or nothing.
    static std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);
};

} // namespace engine
