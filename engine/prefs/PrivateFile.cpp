/*
 * Builds new content under a temporary name and renames it into place, and prepares folders that
 * only the current user can enter. ReplaceFile runs its steps in a fixed order: create, write,
 * sync if asked, close, rename, then sync the folder. A failed system call leaves its code in
 * errno, which Reason turns into the `why` text before the next call can overwrite it.
 */
#include "engine/prefs/PrivateFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " '" + path.string() + "': " + std::strerror(error);
}

// A new file beside `file`, "<file>.tmp", or "<file>.tmp-<random>" when something is in the
// way (a file a crash left, a link planted there), or -1 with `why` set.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temporary, std::string& why) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24] = ".tmp";
        // The plain name goes first, then up to 15 random ones; ".tmp-", eight hex digits and the
        // terminator take 14 of the 24 bytes.
        if (attempt > 0) std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(entropy()));
        temporary = file.string() + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            why = Reason("cannot create a temporary file beside", file, errno);
            return -1;
        }
    }
    why = "cannot create a temporary file beside '" + file.string() + "': every name tried exists";
    return -1;
}

// write may accept only part of the data, so the loop resumes after the bytes taken; empty data
// succeeds without a call.
bool WriteAll(int fd, std::string_view data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for ReplaceFile's message.
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, meaning the working folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool MakePrivateFolder(const std::filesystem::path& folder, std::string& why) {
    if (folder.empty()) return true;  // the working folder: the user chose it
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        // For /a/b this tries /, /a and /a/b, parents before children.
        partial /= part;
        // Some file systems answer another error than EEXIST for a folder that exists (the
        // browser's, for the root).
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // Saved first, because is_directory may change errno.
        const int error = errno;
        std::error_code ignored;
        if (!std::filesystem::is_directory(partial, ignored)) return why = Reason("cannot create", partial, error), false;
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return why = Reason("cannot read", folder, errno), false;
    if (!S_ISDIR(status.st_mode)) return why = "'" + folder.string() + "' is not a folder (a link or a file)", false;
    if (status.st_uid != ::geteuid()) return why = "'" + folder.string() + "' belongs to another user", false;
    // A folder others may write in (the temporary folder) is shared: it is refused, not changed.
    if ((status.st_mode & (S_IWGRP | S_IWOTH | S_ISVTX)) != 0)
        return why = "'" + folder.string() + "' is shared with other users", false;
    // Group and other write bits were refused above, so only read and execute bits can remain:
    // 0755 is narrowed to 0700, 0775 never gets here.
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return why = Reason("cannot make private", folder, errno), false;
    return true;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view data, Durability durability, std::string& why) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(file, temporary, why);
    if (fd < 0) return false;
    // Syncing before the rename keeps a crash from leaving `file` with content that never reached
    // the disk.
    bool ok = WriteAll(fd, data) && (durability == Durability::Cached || ::fsync(fd) == 0);
    if (!ok) why = Reason("cannot write a temporary file beside", file, errno);
    // close runs even after a failure, to release the descriptor, and may itself report a late
    // write error; an earlier message is kept.
    if (::close(fd) != 0 && ok) ok = false, why = Reason("cannot write a temporary file beside", file, errno);
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) ok = false, why = Reason("cannot replace", file, errno);
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (durability == Durability::Flushed) SyncFolder(file.parent_path());
    return true;
}

}  // namespace orv
