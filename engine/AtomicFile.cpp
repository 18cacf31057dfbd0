/*
 * Replaces whole files by way of a temporary file and a rename, and reads files back under limits
 * on type and size. A write goes through fixed steps: folder, temporary file, data, sync, rename
 * and, if asked for, folder sync. The steps first consult one shared fault hook, so a test can
 * make a chosen one fail. The writer, the folder probe and the leftover cleanup rely on the same
 * form of temporary name, so a change to it must be made in all three.
 */
#include "engine/AtomicFile.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// One hook for the whole process, empty until a ScopedAtomicWriteFault installs one; an empty hook
// injects nothing.
AtomicWriteFault& faultHook() {
    static AtomicWriteFault hook;
    return hook;
}

bool injected(AtomicWriteStep step) {
    const AtomicWriteFault& hook = faultHook();
    if (hook && hook(step)) {
        // The failure paths read errno, so an injected fault has to set it as a refused system
        // call would.
        errno = EIO;
        return true;
    }
    return false;
}

const char* stepName(AtomicWriteStep step) {
    switch (step) {
    case AtomicWriteStep::CreateFolder:
        return "create folder";
    case AtomicWriteStep::OpenTemporary:
        return "open temporary file";
    case AtomicWriteStep::Write:
        return "write";
    case AtomicWriteStep::Sync:
        return "sync";
    case AtomicWriteStep::Rename:
        return "rename";
    case AtomicWriteStep::SyncFolder:
        return "sync folder";
    }
    return "?";
}

// The result is false in every case, so a caller can log and leave in one return statement. The
// error number is passed in because later calls may overwrite errno.
bool fail(const std::filesystem::path& path, AtomicWriteStep step, int err) {
    Log::error("Cannot write " + path.string() + " (" + stepName(step) + "): " + std::strerror(err));
    return false;
}

// write may take fewer bytes than offered, so the part taken is cut off and the rest offered
// again: of 10000 bytes with 4096 taken, 5904 remain. A call interrupted by a signal is simply
// repeated.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Flushes the folder entry so the rename itself survives a power cut. Best effort: some file
// systems refuse fsync on folders, and by now the new file is already in place.
void syncFolder(const std::filesystem::path& folder) {
    if (injected(AtomicWriteStep::SyncFolder)) {
        return;
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         Durability durability) {
    // A bare name such as "save.json" has no parent path, so the current folder is used.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    {
        std::error_code ec;
        if (injected(AtomicWriteStep::CreateFolder)) {
            return fail(path, AtomicWriteStep::CreateFolder, errno);
        }
        // A folder that already exists is not an error here.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return fail(path, AtomicWriteStep::CreateFolder, ec.value());
        }
    }

    // A unique name: two writers of the same file never share a temporary file.
    std::string leaf = ".";
    // For "save.json" the pattern is ".save.json.tmp-XXXXXX". It lies in the target's own folder
    // because a rename cannot cross file systems.
    leaf += path.filename().string();
    leaf += ".tmp-XXXXXX";
    std::string pattern = (folder / leaf).string();
    // mkostemp writes the characters it chose back into the buffer, so it needs a writable array
    // with a closing zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = injected(AtomicWriteStep::OpenTemporary) ? -1 : ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return fail(path, AtomicWriteStep::OpenTemporary, errno);
    }
    const char* tempName = name.data();

    // Shared exit for failures after the temporary file exists. errno is saved first, as close and
    // unlink may change it, and fd is -1 once closed so that it is not closed twice.
    auto abandon = [&](AtomicWriteStep step) {
        int err = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(tempName);
        return fail(path, step, err);
    };

    // mkostemp creates the file private to the user; keep the mode of the file being replaced.
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    if (injected(AtomicWriteStep::Write) || !writeAll(fd, contents)) {
        return abandon(AtomicWriteStep::Write);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the target's
    // name on incomplete contents.
    if (injected(AtomicWriteStep::Sync) || ::fsync(fd) != 0) {
        return abandon(AtomicWriteStep::Sync);
    }
    // close can still report a write error, so its result counts as part of the sync step.
    if (::close(fd) != 0) {
        fd = -1;
        return abandon(AtomicWriteStep::Sync);
    }
    fd = -1;
    if (injected(AtomicWriteStep::Rename) || ::rename(tempName, path.c_str()) != 0) {
        return abandon(AtomicWriteStep::Rename);
    }
    // The new file is in place by now, so a failed folder flush does not change the result.
    if (durability == Durability::Lasting) {
        syncFolder(folder);
    }
    return true;
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::error_code& error,
                                    std::size_t maxBytes) {
    error.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. The flag is
    // dropped again once the descriptor is known to be a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    // Closes the descriptor on each failure after the open. The error number arrives by value, so
    // close cannot disturb it.
    auto failWith = [&](int err) -> std::optional<std::string> {
        ::close(fd);
        error = std::error_code(err, std::generic_category());
        return std::nullopt;
    };
    // Asking the descriptor and not the path means the checks apply to the very file that is read,
    // even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return failWith(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return failWith(EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        return failWith(EINVAL);
    }
    // A file of exactly maxBytes is still accepted.
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        return failWith(EFBIG);
    }
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return failWith(errno);
    }

    std::string text;
    // The size only reserves room; the loop reads until end of file, so a file that shrinks or
    // grows in the meantime is still handled.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failWith(errno);
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            return failWith(EFBIG);
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// For callers that do not need to tell a missing file from an unreadable one.
std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ignored;
    return readFile(path, ignored, maxBytes);
}

bool probeWritableFolder(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    std::string pattern = (folder / ".write-test.tmp-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = injected(AtomicWriteStep::OpenTemporary) ? -1 : ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    // The steps run in order and stop at the first failure, which leaves errno describing that
    // step.
    const bool ok = !injected(AtomicWriteStep::Write) && writeAll(fd, "x") && ::fsync(fd) == 0;
    // Saved before the cleanup calls can overwrite it; it is used only when the probe failed.
    const int err = errno;
    ::close(fd);
    ::unlink(name.data());
    if (!ok) {
        error = std::error_code(err, std::generic_category());
    }
    return ok;
}

int removeLeftoverTemporaryFiles(const std::filesystem::path& folder) {
    // ".<name>.tmp-" and the six characters mkostemp put in.
    auto isLeftover = [](const std::string& leaf) {
        // In ".save.json.tmp-a1B2c3" the mark is at 10 and the length is 10 + 5 + 6 = 21, so it
        // matches. The last mark is the one that counts, so a name that itself contains ".tmp-"
        // works too. A mark beyond 1 means there is at least one character of name after the dot.
        const std::size_t mark = leaf.rfind(".tmp-");
        return leaf.size() > 1 && leaf[0] == '.' && mark != std::string::npos && mark > 1 &&
               leaf.size() == mark + 5 + 6;
    };
    int removed = 0;
    std::error_code ec;
    // Looks at this folder only, not at those below it. A folder that cannot be opened gives 0,
    // and an error on the way ends the loop with the count so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& entry = it->path();
        std::error_code typeError;
        // A folder with a matching name is left alone, and a file that cannot be unlinked is
        // skipped without being counted.
        if (isLeftover(entry.filename().string()) && it->is_regular_file(typeError) &&
            ::unlink(entry.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

// The hook in force is moved into previous_ before the new one takes its slot, so scopes can be
// nested as long as they end in reverse order.
ScopedAtomicWriteFault::ScopedAtomicWriteFault(AtomicWriteFault hook) : previous_(std::move(faultHook())) {
    faultHook() = std::move(hook);
}

ScopedAtomicWriteFault::~ScopedAtomicWriteFault() {
    faultHook() = std::move(previous_);
}

} // namespace engine
