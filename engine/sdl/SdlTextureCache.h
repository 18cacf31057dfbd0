#pragma once
// Pictures on the GPU (or in the software renderer): each picture file is loaded once per renderer
// and shared by every sprite cut from it; a picture made in memory is uploaded once per pixel buffer.
// A file that cannot be loaded is reported once and then drawn as nothing. A file about to be drawn
// can be read and decoded on a worker thread ahead of its first draw (Prefetch).

#include <SDL.h>

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Texture;

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The renderer's texture for `texture`, or null when it cannot be had.
    SDL_Texture* Get(const Texture& texture, std::int64_t frame);
    // Starts decoding the picture file of `texture` on a worker thread unless it is loaded or on its
    // way; Get then waits for it. Cheap for a texture already drawn.
    void Prefetch(const Texture& texture);
    // Makes textures of the pictures still decoding (for pictures asked for but not drawn).
    void FinishPrefetches();
    // Forgets in-memory pictures not drawn since `frame`.
    void Purge(std::int64_t olderThan);
    // After a picture file was loaded: lets go of the files not drawn in `frame`, the longest unused
    // first, until those left take at most `budgetBytes` (they are read again when next drawn), so
    // trying picture after picture does not keep them all. Returns the textures it destroyed.
    std::vector<SDL_Texture*> TrimUnusedFiles(std::int64_t frame, std::size_t budgetBytes);
    // Drops everything (the renderer lost its textures).
    void Clear();
    int Loads() const { return loads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::string path;
        const void* pixels = nullptr;
        std::int64_t lastUsed = 0;
    };
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    SDL_Texture* LoadFile(const std::string& path);
    SDL_Texture* Upload(const Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, SDL_Texture*> files_; // null: could not be loaded
    std::unordered_map<const Texture*, Entry> byTexture_;
    std::unordered_map<std::string, std::future<Decoded>> decoding_;
    int loads_ = 0;
    bool loadedSinceTrim_ = false;
};

} // namespace engine
