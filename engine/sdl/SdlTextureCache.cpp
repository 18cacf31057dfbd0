/*
 * Supplies a texture for each picture, either read from a file or uploaded from pixels in memory.
 * Files are shared by path in files_, while byTexture_ remembers by address what each Texture
 * object resolved to, so several objects can point at one file's texture. An entry with an empty
 * path owns its texture; one with a path only borrows it from files_, and the clean-up code relies
 * on that split. Prefetch decodes files on worker threads, but textures are made in LoadFile on
 * the calling thread, because an SDL renderer may not be used from others. Purge releases by age,
 * TrimUnusedFiles by memory.
 */
#include "engine/sdl/SdlTextureCache.h"

#include "engine/Log.h"
#include "engine/Texture.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <set>
#include <string_view>

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
#if defined(__GLIBC__)
    // A decoded picture takes megabytes. Each gets pages of its own, so a picture let go gives its
    // memory back to the system at once (by default the allocator raises this limit after the first
    // large block is freed and keeps later pictures in its heap for good).
    static const bool ownPages = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)ownPages;
#endif
}

SdlTextureCache::~SdlTextureCache() {
    Clear();
}

void SdlTextureCache::Clear() {
    for (auto& [path, decoding] : decoding_) {
        // get() waits for the worker to finish, as its surface would leak otherwise. A failed
        // decode gives null, which SDL_FreeSurface accepts.
        SDL_FreeSurface(decoding.get().surface);
    }
    decoding_.clear();
    for (auto& [path, tex] : files_) {
        if (tex) {
            SDL_DestroyTexture(tex);
        }
    }
    for (auto& [key, entry] : byTexture_) {
        if (entry.path.empty() && entry.texture) {
            SDL_DestroyTexture(entry.texture); // uploaded pictures are owned here; files above
        }
    }
    files_.clear();
    byTexture_.clear();
}

// Gives the file's texture, loading it at the first request. A failure is stored as null, so later
// calls return at once without reading the file or warning again.
SDL_Texture* SdlTextureCache::LoadFile(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) {
        return it->second;
    }
    Decoded decoded;
    if (auto pending = decoding_.find(path); pending != decoding_.end()) {
        // Blocks if the worker is still decoding, which costs no more than the rest of that one
        // read.
        decoded = pending->second.get();
        decoding_.erase(pending);
    } else {
        decoded.surface = IMG_Load(path.c_str());
        if (!decoded.surface) {
            decoded.error = IMG_GetError();
        }
    }
    SDL_Texture* tex = nullptr;
    if (decoded.surface) {
        tex = SDL_CreateTextureFromSurface(renderer_, decoded.surface);
        if (!tex) {
            decoded.error = SDL_GetError();
        }
        SDL_FreeSurface(decoded.surface);
    }
    if (!tex) {
        Log::warning("picture " + path + " could not be loaded: " + decoded.error);
    } else {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        ++loads_;
        // Set for files only, since uploaded pictures are not trimmed.
        loadedSinceTrim_ = true;
    }
    files_.emplace(path, tex);
    return tex;
}

void SdlTextureCache::Prefetch(const Texture& texture) {
    if (texture.path.empty()) {
        return;
    }
    if (auto known = byTexture_.find(&texture);
        known != byTexture_.end() && known->second.path == texture.path) {
        return;
    }
    // A path is never in files_ and decoding_ at once. FinishPrefetches depends on it: LoadFile
    // would return early for a known file, leave the pending entry in place and the loop would not
    // end.
    if (files_.count(texture.path) > 0 || decoding_.count(texture.path) > 0) {
        return;
    }
    // The path is captured by copy because the Texture may be gone before the thread reads it.
    decoding_.emplace(texture.path, std::async(std::launch::async, [path = texture.path] {
                          Decoded decoded;
                          decoded.surface = IMG_Load(path.c_str());
                          if (!decoded.surface) {
                              decoded.error = IMG_GetError(); // the error is the worker thread's own
                          }
                          SDL_TLSCleanup(); // SDL's per-thread state (the error text) goes with the thread
                          return decoded;
                      }));
}

void SdlTextureCache::FinishPrefetches() {
    while (!decoding_.empty()) {
        const std::string path = decoding_.begin()->first; // a copy: loading erases the entry
        LoadFile(path);
    }
}

SDL_Texture* SdlTextureCache::Upload(const Texture& texture) {
    const auto& px = texture.pixels;
    // The product is taken in std::size_t so large sizes do not overflow int. A 2 x 2 picture
    // needs 16 bytes, four per pixel; a shorter buffer is refused, as the upload would read past
    // its end.
    if (!px || texture.width <= 0 || texture.height <= 0 ||
        px->size() < static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4) {
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         texture.width, texture.height);
    if (!tex) {
        Log::warning("picture " + texture.name + " could not be made: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, px->data(), texture.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++loads_;
    return tex;
}

// Pixels are compared by buffer address, so a new buffer is uploaded again but a change made
// inside the same buffer goes unnoticed. A null result is remembered as well and returned until
// the path or buffer changes or the entry is purged.
SDL_Texture* SdlTextureCache::Get(const Texture& texture, std::int64_t frame) {
    const void* pixels = texture.pixels.get();
    auto it = byTexture_.find(&texture);
    if (it != byTexture_.end()) {
        Entry& e = it->second;
        if (e.pixels == pixels && e.path == texture.path) {
            e.lastUsed = frame;
            return e.texture;
        }
        // Another picture now lives at this address.
        if (e.path.empty() && e.texture) {
            SDL_DestroyTexture(e.texture);
        }
        // The old entry has to go first, since emplace below would not replace it. A file's
        // texture stays in files_ for other users.
        byTexture_.erase(it);
    }
    Entry e;
    e.path = texture.path;
    e.pixels = pixels;
    e.lastUsed = frame;
    e.texture = !texture.path.empty() ? LoadFile(texture.path) : Upload(texture);
    byTexture_.emplace(&texture, e);
    return e.texture;
}

// Entries go first, then the files that no remaining entry names. A file prefetched and finished
// but not yet drawn has no entry, so it is released here too.
void SdlTextureCache::Purge(std::int64_t olderThan) {
    for (auto it = byTexture_.begin(); it != byTexture_.end();) {
        if (it->second.lastUsed < olderThan) {
            if (it->second.path.empty() && it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = byTexture_.erase(it);
        } else {
            ++it;
        }
    }
    // A picture file no texture has drawn lately is let go too (read again when next drawn), so
    // trying design after design does not keep every one of them in memory.
    std::set<std::string_view> inUse;
    // The views point into the entries' paths, which stay put because byTexture_ is not changed
    // after this.
    for (const auto& [key, entry] : byTexture_) {
        if (!entry.path.empty()) {
            inUse.insert(entry.path);
        }
    }
    for (auto it = files_.begin(); it != files_.end();) {
        // A file that could not be loaded stays remembered, so it is reported once.
        if (it->second && inUse.count(it->first) == 0) {
            SDL_DestroyTexture(it->second);
            it = files_.erase(it);
        } else {
            ++it;
        }
    }
}

// Destroys the longest-unused files until those not drawn in `frame` fit the budget; files drawn
// in it are neither counted nor touched. The returned handles are already destroyed and serve only
// to find and drop whatever was derived from them.
std::vector<SDL_Texture*> SdlTextureCache::TrimUnusedFiles(std::int64_t frame, std::size_t budgetBytes) {
    std::vector<SDL_Texture*> destroyed;
    if (!loadedSinceTrim_) {
        return destroyed;
    }
    loadedSinceTrim_ = false;
    std::unordered_map<std::string_view, std::int64_t> lastDrawn;
    for (const auto& [key, entry] : byTexture_) {
        if (!entry.path.empty()) {
            // Several Texture objects can share a file, so its latest use counts.
            std::int64_t& last = lastDrawn[entry.path];
            last = std::max(last, entry.lastUsed);
        }
    }
    struct Unused {
        std::int64_t lastDrawn;
        std::size_t bytes;
        std::string path;
    };
    std::vector<Unused> unused;
    std::size_t total = 0;
    for (const auto& [path, tex] : files_) {
        const auto drawn = lastDrawn.find(path);
        // A file without an entry gets -1 and sorts ahead of drawn ones.
        const std::int64_t last = drawn == lastDrawn.end() ? -1 : drawn->second;
        int w = 0, h = 0;
        if (!tex || last >= frame || SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) {
            continue;
        }
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        unused.push_back({last, bytes, path});
        total += bytes;
    }
    std::sort(unused.begin(), unused.end(),
              [](const Unused& a, const Unused& b) { return a.lastDrawn < b.lastDrawn; });
    // With a budget of 10 MB and unused files of 6, 4 and 3 MB, oldest first, the total of 13
    // drops to 7 after the first and the loop stops.
    for (const Unused& u : unused) {
        if (total <= budgetBytes) {
            break;
        }
        total -= u.bytes;
        auto file = files_.find(u.path);
        destroyed.push_back(file->second);
        SDL_DestroyTexture(file->second);
        files_.erase(file);
        // Entries naming this file go with it, or Get would hand out the destroyed texture.
        std::erase_if(byTexture_, [&u](const auto& kv) { return kv.second.path == u.path; });
    }
    return destroyed;
}

} // namespace engine
