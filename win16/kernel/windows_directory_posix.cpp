// The Windows directory on POSIX systems: the per-user configuration directory that holds control.ini.
#include "win16/kernel/windows_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace win16 {

namespace {

// Picks the per-user directory from the environment, with the password database as the last source
// for the home, and separately creates directory paths on request. Choosing a path does not create
// it. A variable set to an empty string counts as unset, so the search moves on to the next
// source.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string homeDirectory() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return {};
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string WindowsDirectoryPath() {
    if (const char* dir = nonEmptyEnv("LARKO_WINDIR")) return dir;
    if (const char* config = nonEmptyEnv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/larko";
    const std::string home = homeDirectory();
    return home.empty() ? std::string() : home + "/.config/larko";
}

bool NamesFileInDirectory(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    // Starting at 1 skips the root's slash: "/a/b" makes "/a" first, then, with no slash left, the
    // whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST is accepted above even where a plain file has the name, so this check decides the
    // result.
    return isDirectory(path);
}

}  // namespace win16
