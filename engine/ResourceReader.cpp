/*
 * Resolves asset names against one process-wide root folder and turns the files into textures or
 * text. Loading a picture reads just the PNG header here: the texture gets a path and a size, and
 * its pixels are not filled in. When the header is not accepted, a picture drawn in memory takes
 * its place. Paths are joined to the root at the time of each call, so the root has to be set
 * before the first load.
 */
#include "engine/ResourceReader.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <vector>

namespace engine {

namespace {

// The function-local static is built on first use, so the root can be set even during another
// file's static initialisation. Until then it is empty and names resolve against the working
// directory.
std::filesystem::path& RootPath() {
    static std::filesystem::path root;
    return root;
}

} // namespace

void ResourceReader::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
}

const std::filesystem::path& ResourceReader::Root() {
    return RootPath();
}

// The extension is appended as text, so a dot inside the name survives: "a.b" with ".png" gives
// "a.b.png".
std::filesystem::path ResourceReader::PathOf(std::string_view relative, std::string_view extension) {
    std::string file(relative);
    file += extension;
    return RootPath() / file;
}

std::optional<std::pair<int, int>> ResourceReader::PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: signature at 0, chunk length at 8, chunk
    // type at 12, width at 16, height at 20. A missing or shorter file fails the read.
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
    // Bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not run
    // into an int's sign bit. Bytes 0, 0, 4, 56 give 4 * 256 + 56 = 1080.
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
    // Sides from 1 to 32768 pass, which also makes the casts to int below lossless.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) {
        return std::nullopt;
    }
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

TexturePtr ResourceReader::StandIn(int width, int height, std::string name) {
    // The clamp guarantees at least one pixel and caps the buffer at 1024 * 1024 * 4 bytes.
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width) *
                                                              static_cast<std::size_t>(height) * 4);
    // The rim is a 24th of the shorter side but at least one pixel: 64 x 64 gives 2, 10 x 10 gives
    // 1.
    const int rim = std::max(1, std::min(width, height) / 24);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < rim || y < rim || x >= width - rim || y >= height - rim;
            const std::uint8_t v = edge ? 150 : 222;
            (*pixels)[i++] = v;
            (*pixels)[i++] = static_cast<std::uint8_t>(v - 4);
            (*pixels)[i++] = static_cast<std::uint8_t>(v - 12);
            (*pixels)[i++] = 255;
        }
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->name = std::move(name);
    texture->pixels = std::move(pixels);
    return texture;
}

TexturePtr ResourceReader::LoadTexture(std::string_view relative, std::pair<int, int> standInSize) {
    const std::filesystem::path file = PathOf(relative, ".png");
    if (auto size = PngSize(file)) {
        auto texture = std::make_shared<Texture>();
        texture->path = file.string();
        texture->width = size->first;
        texture->height = size->second;
        texture->name = std::string(relative);
        return texture;
    }
    Log::warning("resources: the picture " + file.string() +
                 " is missing or not a PNG; a plain stand-in is shown instead");
    return StandIn(standInSize.first, standInSize.second, std::string(relative));
}

std::optional<std::string> ResourceReader::ReadText(std::string_view relative, std::string_view extension,
                                                    std::size_t maxBytes) {
    return ReadFile(PathOf(relative, extension), maxBytes);
}

std::optional<std::string> ResourceReader::ReadFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // The last block is usually short: read() fails on it, yet gcount() still counts its bytes. A
    // 5000-byte file arrives as 4096, then 904, and the third pass gets 0 and stops.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checking after each block stops an oversized file early; a file of exactly `maxBytes` is
        // accepted.
        if (text.size() > maxBytes) {
            return std::nullopt;
        }
    }
    return text;
}

} // namespace engine
