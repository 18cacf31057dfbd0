/*
 * Tests the folder in a fixed order: it is a directory, its lock can be taken, a new file can be
 * made in it. The first failure is told to the user and ends the claim with null, which also
 * destroys a lock object already created.
 */
#include "app/DataFolderClaim.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/sdl/SdlMessageBox.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace hearts {

namespace {

void Tell(const std::string& text, bool window) {
    std::fprintf(stderr, "hearts: %s\n", text.c_str());
    if (window) {
        engine::ShowErrorMessageBox("Hearts", text);
    }
}

} // namespace

std::unique_ptr<engine::DataFolderLock> DataFolderClaim::Claim(const std::filesystem::path& folder,
                                                               bool window) {
    const std::string name = folder.string();
    std::error_code ec;
    // The error_code form doesn't throw, so a folder that can't be examined ends in the same
    // message as a missing one.
    if (!std::filesystem::is_directory(folder, ec)) {
        Tell("cannot use the data folder " + name, window);
        return nullptr;
    }
    auto lock = std::make_unique<engine::DataFolderLock>(folder);
    // Tested before held() so that a busy folder gets advice of its own; other lock failures show
    // the lock's error text.
    if (lock->status() == engine::DataFolderLock::Status::InUse) {
        Tell("the data folder " + name + " is in use by another running game; close that one first", window);
        return nullptr;
    }
    if (!lock->held()) {
        Tell("cannot write to the data folder " + name + ": " + lock->error(), window);
        return nullptr;
    }
    // The lock file may have been there already: only a new file shows the folder takes writes.
    if (!engine::probeWritableFolder(folder, ec)) {
        Tell("cannot write to the data folder " + name + ": " + ec.message(), window);
        return nullptr;
    }
    return lock;
}

void DataFolderClaim::Tidy(const std::filesystem::path& folder) {
    if (const int removed = engine::removeLeftoverTemporaryFiles(folder); removed > 0) {
        engine::Log::info("Removed " + std::to_string(removed) +
                          " temporary file(s) left in the data folder by an interrupted write");
    }
}

} // namespace hearts
