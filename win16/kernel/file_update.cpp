// Reading a small file whole, replacing it by write-fsync-rename, and the writers' lock.
#include "win16/kernel/file_update.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace win16 {

namespace {

// A temporary file is ".<name>.tmp-" and six random characters (mkostemp).
constexpr std::string_view kTemporaryPattern = "XXXXXX";

// ReplaceFile and RemoveStaleTemporaries both build names from this, so the cleanup matches what
// was created.
std::string temporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<FileContents> ReadRegularFile(const std::string& path) {
    FileContents result;
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer before fstat can reject it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Only a missing file counts as empty; other errors give nullopt, so an unreadable file is
        // not taken for an absent one.
        if (errno == ENOENT) return result;
        return std::nullopt;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxUpdatableFileSize) {
        close(fd);
        return std::nullopt;
    }
    result.exists = true;
    result.mode = st.st_mode & 07777;
    result.writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // The file may have grown since fstat, so the limit is checked again on the bytes really
        // read.
        if (n < 0 || result.bytes.size() + static_cast<std::size_t>(n) > kMaxUpdatableFileSize) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return result;
}

bool ReplaceFile(const std::string& dir, const std::string& name, std::string_view contents, mode_t mode) {
    // The temporary file lies in the target's own directory because rename cannot cross file
    // systems.
    std::string tempPath = dir + "/" + temporaryPrefix(name) + std::string(kTemporaryPattern);
    // mkostemp writes the chosen name into tempPath, which the later rename and unlink rely on.
    const int fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // fsync comes before the rename, or a crash could leave the final name on data that never
    // reached the disk.
    const bool written = writeAll(fd, contents) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write; rename runs
    // only if all before it succeeded.
    if (close(fd) != 0 || !written || rename(tempPath.c_str(), (dir + "/" + name).c_str()) != 0) {
        unlink(tempPath.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        // The result is ignored: the new file is already in place, so the replacement is not
        // reported as failed.
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

void RemoveStaleTemporaries(const std::string& dir, const std::string& name) {
    DIR* listing = opendir(dir.c_str());
    if (!listing) return;
    const std::string prefix = temporaryPrefix(name);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view entryName(entry->d_name);
        // The exact length spares longer names: for "a.ini" the prefix has 11 characters, so only
        // names of 17 match.
        if (entryName.size() == prefix.size() + kTemporaryPattern.size() && entryName.starts_with(prefix))
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

FileLock::FileLock(const std::string& dir, const std::string& lockName) {
    fd_ = open((dir + "/" + lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd_ < 0) return;
    // Without LOCK_NB this waits until the other holder lets go; a signal can interrupt the wait,
    // which then starts again.
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        close(fd_);
        fd_ = -1;
        return;
    }
}

FileLock::~FileLock() {
    // Closing the descriptor also drops the flock lock.
    if (fd_ >= 0) close(fd_);
}

}  // namespace win16
