#pragma once
// Whole-file reads and crash-safe whole-file replacement.
//
// writeFileAtomically writes a uniquely named temporary file beside the target, flushes it to disk,
// renames it over the target and (Durability::Lasting) flushes the folder. A reader (or the next
// launch after a crash or a power cut) sees either the old contents or the new ones, never a mix. On any
// failure the temporary file is removed, the old file is left untouched, one error line goes to the debug log
// and the result is false. A temporary file left behind by a killed process is never read, and
// removeLeftoverTemporaryFiles clears them away at the next start.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// How much of a finished write a power cut can take back. Either way the file is never torn: the new
// contents reach the disk before they take the old ones' place.
enum class Durability {
    Whole,   // the rename may be lost to a power cut (the file then holds the old contents)
    Lasting, // the folder is flushed too: once the call returns, the new contents stay
};

// Creates the folder of `path` when it is missing.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         Durability durability = Durability::Lasting);

// The whole file, or nothing when it is missing, not a regular file, unreadable or larger than
// `maxBytes` (a guard against hostile files). `error` says which: no_such_file_or_directory for a
// missing file. Nothing is logged; the caller decides whether the failure is worth a line.
// It never blocks on what is not a regular file (a FIFO, a device): the type and the size are checked
// on the opened descriptor before a byte is read.
inline constexpr std::size_t kReadFileDefaultLimit = std::size_t{64} << 20;
std::optional<std::string> readFile(const std::filesystem::path& path, std::error_code& error,
                                    std::size_t maxBytes = kReadFileDefaultLimit);
std::optional<std::string> readFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = kReadFileDefaultLimit);

// Whether a new file can be created, written and synced in `folder` (a small probe file is made and
// removed again). `error` says why not.
bool probeWritableFolder(const std::filesystem::path& folder, std::error_code& error);

// Removes the temporary files that writes killed half-way left in `folder` (names of the form
// ".NAME.tmp-XXXXXX"). Only safe while no other process writes there (the data folder lock). Returns
// how many were removed.
int removeLeftoverTemporaryFiles(const std::filesystem::path& folder);

// Fault injection for tests: the hook is asked before each step of writeFileAtomically and a true
// answer makes that step fail as if the system had refused it.
enum class AtomicWriteStep { CreateFolder, OpenTemporary, Write, Sync, Rename, SyncFolder };
using AtomicWriteFault = std::function<bool(AtomicWriteStep)>;

// Installs `hook` for its lifetime and restores the previous one afterwards.
class ScopedAtomicWriteFault {
public:
    explicit ScopedAtomicWriteFault(AtomicWriteFault hook);
    ~ScopedAtomicWriteFault();
    ScopedAtomicWriteFault(const ScopedAtomicWriteFault&) = delete;
    ScopedAtomicWriteFault& operator=(const ScopedAtomicWriteFault&) = delete;

private:
    AtomicWriteFault previous_;
};

} // namespace engine
