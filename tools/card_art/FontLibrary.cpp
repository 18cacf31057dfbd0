/*
 * Looks fonts up in a map under a lock, opening each on first request.
 */
#include "tools/card_art/FontLibrary.h"

namespace cardart {

const art::Font& FontLibrary::Get(const std::string& file, int pixelSize) {
    const std::lock_guard lock(mutex_);
    const auto key = std::make_pair(file, pixelSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        it = fonts_.emplace(key, art::Font(folder_ + "/" + file, pixelSize)).first;
        // One failure keeps ok_ false for good; the failed font stays cached.
        ok_ = ok_ && it->second.Ok();
    }
    return it->second;
}

} // namespace cardart
