// The single-instance rule on POSIX systems: an advisory lock per module name and display, held by the
// running instance until it exits.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "win16/kernel/instance_lock.h"
#include "win16/kernel/instance_lock_names.h"

namespace {

// A directory that only this user can change: ours, a directory itself and not a symlink, neither group- nor
// world-writable. Another user could otherwise pre-create it, hold our lock or swap the lock file.
bool isPrivateDirectory(std::string dir) {
    // "link/" would name what the link points to.
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    struct stat st {};
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// $XDG_RUNTIME_DIR when it is an absolute path to a private directory, else /tmp/larko-<uid> (made mode 0700)
// when that is private. Empty when neither is.
std::string lockDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && runtime[0] == '/' && isPrivateDirectory(runtime))
        return runtime;
    const std::string dir = "/tmp/larko-" + std::to_string(getuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return isPrivateDirectory(dir) ? dir : std::string();
}

// Locks this process holds, by module name; their descriptors stay open until the process ends.
std::map<std::string, std::vector<int>>& heldLocks() {
    static std::map<std::string, std::vector<int>> locks;
    return locks;
}

enum class LockResult { Taken, HeldElsewhere, NotKept };

// Takes the lock file dir/name; a descriptor that the caller keeps open while it holds it.
LockResult takeLock(const std::string& path, int& fd) {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return LockResult::NotKept;
    int result;
    do result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) return LockResult::Taken;
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return heldElsewhere ? LockResult::HeldElsewhere : LockResult::NotKept;
}

}  // namespace

bool win16::AnotherInstanceRuns(const char* moduleName, const InstanceDisplays& displays) {
    if (!moduleName) return false;
    const std::string name(moduleName);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
    if (heldLocks().contains(name)) return false;
    const std::string dir = lockDirectory();
    // Without a safe place for the lock the rule cannot be kept; running twice beats not running at all.
    if (dir.empty()) return false;
    std::vector<int> taken;
    for (const std::string& lockName : InstanceLockNames(name, displays)) {
        int fd = -1;
        const LockResult result = takeLock(dir + "/" + lockName, fd);
        if (result == LockResult::HeldElsewhere) {
            for (const int held : taken) close(held);
            return true;
        }
        if (result == LockResult::Taken) taken.push_back(fd);
    }
    heldLocks().emplace(name, std::move(taken));
    return false;
}
