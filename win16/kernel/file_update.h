// File reads, whole or block by block, and crash-safe whole-file replacement, for the private-profile functions.
// A replaced file is always either the old or the new contents, even when the process dies mid-way; the one
// exception is a file with several hard links, which is rewritten in place (see ReplaceFile). Each OS has its
// own form (file_update_posix.cpp, file_update_win32.cpp); paths are UTF-8 on both.
#pragma once

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// Files larger than this are not rewritten (a profile file is a few hundred bytes): nothing is lost, and the
// write fails. Reading has no limit (ReadRegularFileInBlocks).
inline constexpr std::size_t kMaxUpdatableFileSize = 16u << 20;

// What a rewrite keeps of the file it rewrites.
#ifdef _WIN32
struct FileAttributes {
    std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_* that the new file takes over (hidden, archive...)
    std::uint32_t links = 0;  // the file's names (hard links); 0 for no file
    std::uint32_t volume = 0;  // which file it is, to check that it is still the one read
    std::uint64_t index = 0;
};
#else
struct FileAttributes {
    mode_t mode = 0600;  // permission bits
    uid_t owner = static_cast<uid_t>(-1);  // -1: whoever creates the file
    gid_t group = static_cast<gid_t>(-1);
    nlink_t links = 0;  // the file's names (hard links); 0 for no file
    dev_t device = 0;  // which file it is, to check that it is still the one read
    ino_t inode = 0;
};
#endif

struct FileContents {
    bool exists = false;  // false: there is no file (contents empty)
    std::string bytes;
    FileAttributes attributes;
    // false for a file without write permission (even where root could write it) or, on Windows, one marked
    // read-only
    bool writable = true;
};

// The regular file at path, for a rewrite, or exists=false when there is none. nullopt when the path cannot be
// read as a regular file: a directory, a device or pipe (never opened in blocking mode), a file larger than
// kMaxUpdatableFileSize, a read error.
std::optional<FileContents> ReadRegularFile(const std::string& path);

// Gives the bytes of the regular file at path, of any size, block by block to consume, until it returns false
// or the file ends; the holes of a sparse file go to consumeZeros as counts of zero bytes, without reading
// them (POSIX systems; on Windows they are read as any bytes). False when there is no regular file there (or
// a directory, device or pipe) or a read fails.
bool ReadRegularFileInBlocks(const std::string& path, const std::function<bool(std::string_view)>& consume,
                             const std::function<bool(std::uint64_t)>& consumeZeros);

// Writes contents to a temporary file in dir with the original's permission bits, owner and group (owner and
// group where the process may give them; on Windows its attributes, while the security descriptor is the
// directory's to give, as for any new file there), flushes it to disk and renames it over dir/name, so readers
// see the old file or the new one and never part of either. False, with dir/name untouched, when any step fails.
// A file with several hard links is instead rewritten in place, from the first byte that changes, and flushed
// to disk: a rename would part its names, and the others would silently keep the old text. The room for a
// longer text is taken first, so that a full disk fails the write with the file as it was (and a write that
// fails later puts the old bytes back). Only there can a crash during the write leave the file part old, part
// new. `original` is what ReadRegularFile gave for
// dir/name; call under the writers' lock.
bool ReplaceFile(const std::string& dir, const std::string& name, const FileContents& original,
                 std::string_view contents);

// Removes temporary files that ReplaceFile left for dir/name when its process died mid-way. Call only while
// holding the writers' lock, so that no live writer's temporary file is taken.
void RemoveStaleTemporaries(const std::string& dir, const std::string& name);

// How long a writer waits for another's lock before its write fails. Writers hold it for the few milliseconds
// of one rewrite; a holder that keeps it longer is stuck (stopped, on a hung disk) or not one of ours.
inline constexpr std::chrono::milliseconds kLockWait{2000};

// An exclusive lock on dir/<lockName> (flock; on Windows LockFileEx), created as needed, held for the object's
// life; taken within kLockWait or not at all (held() false), the windows repainting meanwhile (busy_wait.h).
// The OS drops it when the process dies, so a killed writer never leaves it stuck.
class FileLock {
public:
    FileLock(const std::string& dir, const std::string& lockName);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return held_; }

private:
#ifdef _WIN32
    void* handle_ = nullptr;  // the lock file's HANDLE
#else
    int fd_ = -1;
#endif
    bool held_ = false;
};

}  // namespace win16
