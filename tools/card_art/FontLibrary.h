#pragma once
// Opens the DejaVu faces on demand and keeps each (file, size) pair open for the whole run.
// Returned references stay valid as long as the library lives (map nodes never move).

#include "tools/art/Font.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace cardart {

class FontLibrary {
public:
    explicit FontLibrary(std::string folder) : folder_(std::move(folder)) {}

    // `file` is a name inside the folder, such as "DejaVuSans-Bold.ttf".
    const art::Font& Get(const std::string& file, int pixelSize);
    bool AllOk() {
        const std::lock_guard lock(mutex_);
        return ok_;
    }

private:
    std::string folder_;
    std::map<std::pair<std::string, int>, art::Font> fonts_;
    bool ok_ = true;
    std::mutex mutex_; // painters on several threads share the library
};

} // namespace cardart
