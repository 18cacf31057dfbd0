#pragma once
// Makes the data folder this game's own before anything in it is read or written: the folder must
// exist and take new files, and no other running game may be using it. On failure the reason goes
// to stderr as one line (and into a dialog when the game would open a window) and nothing in the
// folder has been changed.

#include "engine/DataFolderLock.h"

#include <filesystem>
#include <memory>

namespace hearts {

class DataFolderClaim {
public:
    // The held lock, or null once the reason has been told.
    static std::unique_ptr<engine::DataFolderLock> Claim(const std::filesystem::path& folder, bool window);
    // Clears what killed writes left behind (with a line in the debug log); call with the lock held.
    static void Tidy(const std::filesystem::path& folder);
};

} // namespace hearts
