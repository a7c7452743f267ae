// The Windows directory: the per-user configuration directory that holds control.ini.
#include "win16/kernel/windows_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win16/kernel/kernel.h"

namespace win16 {

namespace {

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string homeDirectory() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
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

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return isDirectory(path);
}

}  // namespace win16

UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
    const std::string dir = win16::WindowsDirectoryPath();
    if (dir.size() + 1 > 0xFFFF) return 0;
    if (!lpszSysPath || dir.size() + 1 > cbSysPath) return static_cast<UINT>(dir.size() + 1);
    std::memcpy(lpszSysPath, dir.c_str(), dir.size() + 1);
    return static_cast<UINT>(dir.size());
}
