// The Windows directory on Windows: %APPDATA%\Larko, the user's roaming application data, where a program's
// settings belong today (the real Windows directory is not the user's to write).
#include "win16/kernel/windows_directory.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "win16/kernel/wide_text_win32.h"

namespace win16 {

namespace {

std::string environment(const wchar_t* name) {
    std::vector<wchar_t> value(256);
    for (;;) {
        const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) return {};
        if (n < value.size()) return Utf8FromWide(std::wstring_view(value.data(), n));
        value.resize(n);
    }
}

std::string roamingAppData() {
    PWSTR folder = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder)) && folder)
        path = Utf8FromWide(folder);
    CoTaskMemFree(folder);
    if (path.empty()) path = environment(L"APPDATA");
    return path;
}

bool isDirectory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Names that Windows takes for a device in every directory, with or without an extension.
bool isDeviceName(std::string_view name) {
    const std::string_view stem = name.substr(0, name.find('.'));
    std::string upper(stem);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (upper == device) return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

// Where the directories to make begin: after "C:\" or "\\server\share\", whose parts cannot be made.
std::size_t firstMadePart(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return 2;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        std::size_t at = 2, parts = 0;
        while (at < path.size() && parts < 2) {
            if (isSeparator(path[at])) ++parts;
            ++at;
        }
        return at;
    }
    return 0;
}

}  // namespace

std::string WindowsDirectoryPath() {
    if (std::string dir = environment(L"LARKO_WINDIR"); !dir.empty()) return dir;
    const std::string appData = roamingAppData();
    return appData.empty() ? std::string() : appData + "\\Larko";
}

bool NamesFileInDirectory(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || isDeviceName(name)) return false;
    // Windows drops trailing dots and blanks, which would make two names of one file.
    if (name.back() == '.' || name.back() == ' ') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
    });
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectory(WideFromUtf8(path))) return true;
    for (std::size_t at = firstMadePart(path); at <= path.size(); ++at) {
        if (at != path.size() && !isSeparator(path[at])) continue;
        const std::wstring prefix = WideFromUtf8(path.substr(0, at));
        if (prefix.empty() || isDirectory(prefix)) continue;
        if (!CreateDirectoryW(prefix.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return isDirectory(WideFromUtf8(path));
}

}  // namespace win16
