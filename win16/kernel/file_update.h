// Whole-file reads and crash-safe whole-file replacement, for the private-profile functions.
// A replaced file is always either the old or the new contents, even when the process dies mid-way.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// Files larger than this are not read (a profile file is a few hundred bytes).
inline constexpr std::size_t kMaxUpdatableFileSize = 16u << 20;

struct FileContents {
    bool exists = false;   // false: there is no file (contents empty)
    std::string bytes;
    mode_t mode = 0600;    // permission bits to give a replacement
    bool writable = true;  // false for a file without write permission (even where root could write it)
};

// The regular file at path, or exists=false when there is none. nullopt when the path cannot be read as a
// regular file: a directory, a device or pipe (never opened in blocking mode), a file too large, a read error.
std::optional<FileContents> ReadRegularFile(const std::string& path);

// Writes contents to a temporary file in dir, flushes it to disk and renames it over dir/name, so readers see
// the old file or the new one and never part of either. False, with dir/name untouched, when any step fails.
bool ReplaceFile(const std::string& dir, const std::string& name, std::string_view contents, mode_t mode);

// Removes temporary files that ReplaceFile left for dir/name when its process died mid-way. Call only while
// holding the writers' lock, so that no live writer's temporary file is taken.
void RemoveStaleTemporaries(const std::string& dir, const std::string& name);

// An exclusive advisory lock (flock) on dir/<lockName>, created as needed, held for the object's life. The
// kernel drops it when the process dies, so a killed writer never leaves it stuck.
class FileLock {
public:
    FileLock(const std::string& dir, const std::string& lockName);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace win16
