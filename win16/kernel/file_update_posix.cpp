// File updates on POSIX systems: reading a small file whole, replacing it by write-fsync-rename (or in place,
// for a hard-linked file), and the writers' lock.
#include "win16/kernel/file_update.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>

#include "win16/kernel/busy_wait.h"

namespace win16 {

namespace {

// A temporary file is ".<name>.tmp-" and six random characters (mkostemp).
constexpr std::string_view kTemporaryPattern = "XXXXXX";

std::string temporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

bool writeAll(int fd, std::string_view bytes, off_t offset = 0) {
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// Gives the new file the original's owner and group, or at least its group. Only root may give a file away,
// and only a member may give it a group: what the process may not do is left as it is.
bool keepOwner(int fd, const FileAttributes& original) {
    if (original.owner == static_cast<uid_t>(-1)) return true;
    if (fchown(fd, original.owner, original.group) == 0) return true;
    if (errno != EPERM && errno != EINVAL) return false;
    if (fchown(fd, static_cast<uid_t>(-1), original.group) != 0 && errno != EPERM && errno != EINVAL) return false;
    return true;
}

void syncDirectory(const std::string& dir) {
    if (const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

bool replaceByRename(const std::string& dir, const std::string& name, const FileAttributes& original,
                     std::string_view contents) {
    std::string tempPath = dir + "/" + temporaryPrefix(name) + std::string(kTemporaryPattern);
    const int fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written =
        writeAll(fd, contents) && keepOwner(fd, original) && fchmod(fd, original.mode) == 0 && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(tempPath.c_str(), (dir + "/" + name).c_str()) != 0) {
        unlink(tempPath.c_str());
        return false;
    }
    // Make the rename itself durable.
    syncDirectory(dir);
    return true;
}

// Rewrites the file from the first byte that changes. The room a longer file needs is reserved before any
// byte changes, so that a full disk or the file-size limit fails the write with the file as it was; a write
// that fails all the same (a disk that allocates anew for every write) puts the old bytes back.
bool rewriteInPlace(const std::string& path, const FileContents& original, std::string_view contents) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    // Another program may have put a different file there since it was read.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == original.attributes.device &&
              st.st_ino == original.attributes.inode;
    const std::string_view old(original.bytes);
    const auto oldSize = static_cast<off_t>(old.size()), newSize = static_cast<off_t>(contents.size());
    // Only the new tail: where the filesystem has no fallocate (NFS, FUSE) the C library emulates it by
    // reading each block it covers, which this write-only descriptor cannot.
    if (ok && newSize > oldSize && posix_fallocate(fd, oldSize, newSize - oldSize) != 0) {
        // Where the C library makes the room by writing, it may have lengthened the file part way.
        ftruncate(fd, oldSize);
        ok = false;
    } else if (ok) {
        std::size_t same = 0;
        while (same < old.size() && same < contents.size() && old[same] == contents[same]) ++same;
        ok = writeAll(fd, contents.substr(same), static_cast<off_t>(same)) && ftruncate(fd, newSize) == 0 &&
             fsync(fd) == 0;
        if (!ok && writeAll(fd, old.substr(same), static_cast<off_t>(same)) && ftruncate(fd, oldSize) == 0) fsync(fd);
    }
    return close(fd) == 0 && ok;
}

// Opens the regular file at path for reading: -1 with errno set otherwise (EINVAL for a directory, device or
// pipe, which is never opened in blocking mode).
int openRegularFile(const std::string& path, struct stat& st) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Gives the file's bytes block by block to consume until it returns false or the file ends; false on a
// read error.
bool readBlocks(int fd, const std::function<bool(std::string_view)>& consume) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0 || !consume(std::string_view(buffer, static_cast<std::size_t>(n)))) return true;
    }
}

// The same for a file with holes: the data between them is read, each hole goes to consumeZeros as its size.
// A file system that cannot tell holes (SEEK_DATA fails with EINVAL) is read whole.
bool readSparseBlocks(int fd, const std::function<bool(std::string_view)>& consume,
                      const std::function<bool(std::uint64_t)>& consumeZeros) {
    off_t pos = 0;
    for (;;) {
        off_t data = lseek(fd, pos, SEEK_DATA);
        if (data < 0 && errno == EINVAL && pos == 0) return readBlocks(fd, consume);
        if (data < 0 && errno != ENXIO) return false;
        // ENXIO: no data from pos on, only a hole up to the end.
        const off_t end = lseek(fd, 0, SEEK_END);
        if (end < 0) return false;
        if (data < 0 || data > end) data = end;
        if (data > pos && !consumeZeros(static_cast<std::uint64_t>(data - pos))) return true;
        if (data == end) return true;
        off_t hole = lseek(fd, data, SEEK_HOLE);
        if (hole < 0) return false;
        if (lseek(fd, data, SEEK_SET) < 0) return false;
        char buffer[65536];
        for (pos = data; pos < hole;) {
            const ssize_t n = read(fd, buffer, static_cast<std::size_t>(std::min<off_t>(hole - pos, sizeof buffer)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return true;  // cut short since
            pos += n;
            if (!consume(std::string_view(buffer, static_cast<std::size_t>(n)))) return true;
        }
    }
}

}  // namespace

std::optional<FileContents> ReadRegularFile(const std::string& path) {
    FileContents result;
    struct stat st {};
    const int fd = openRegularFile(path, st);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        return std::nullopt;
    }
    if (static_cast<std::size_t>(st.st_size) > kMaxUpdatableFileSize) {
        close(fd);
        return std::nullopt;
    }
    result.exists = true;
    result.attributes = {st.st_mode & 07777, st.st_uid, st.st_gid, st.st_nlink, st.st_dev, st.st_ino};
    result.writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
    bool tooLarge = false;
    const bool read = readBlocks(fd, [&](std::string_view block) {
        tooLarge = result.bytes.size() + block.size() > kMaxUpdatableFileSize;
        if (!tooLarge) result.bytes.append(block);
        return !tooLarge;
    });
    close(fd);
    if (!read || tooLarge) return std::nullopt;
    return result;
}

bool ReadRegularFileInBlocks(const std::string& path, const std::function<bool(std::string_view)>& consume,
                             const std::function<bool(std::uint64_t)>& consumeZeros) {
    struct stat st {};
    const int fd = openRegularFile(path, st);
    if (fd < 0) return false;
    // Fewer blocks on disk than the size needs: there are holes, which read as zeros and need not be read.
    const bool sparse = static_cast<std::uint64_t>(st.st_blocks) * 512u < static_cast<std::uint64_t>(st.st_size);
    const bool read = sparse ? readSparseBlocks(fd, consume, consumeZeros) : readBlocks(fd, consume);
    close(fd);
    return read;
}

bool ReplaceFile(const std::string& dir, const std::string& name, const FileContents& original,
                 std::string_view contents) {
    if (original.exists && original.attributes.links > 1) return rewriteInPlace(dir + "/" + name, original, contents);
    return replaceByRename(dir, name, original.attributes, contents);
}

void RemoveStaleTemporaries(const std::string& dir, const std::string& name) {
    DIR* listing = opendir(dir.c_str());
    if (!listing) return;
    const std::string prefix = temporaryPrefix(name);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view entryName(entry->d_name);
        if (entryName.size() == prefix.size() + kTemporaryPattern.size() && entryName.starts_with(prefix))
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

FileLock::FileLock(const std::string& dir, const std::string& lockName) {
    fd_ = open((dir + "/" + lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd_ < 0) return;
    held_ = RetryWhileBusy(
        [this] {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return TryResult::Done;
            return errno == EWOULDBLOCK || errno == EINTR ? TryResult::Busy : TryResult::Failed;
        },
        kLockWait);
    if (!held_) {
        close(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace win16
