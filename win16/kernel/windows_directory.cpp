// GetWindowsDirectory over the OS's own Windows directory (windows_directory_posix.cpp, _win32.cpp).
#include "win16/kernel/windows_directory.h"

#include <cstring>

#include "win16/kernel/kernel.h"

// Copies the directory's path into the caller's buffer and returns its length, or the size needed
// when it does not fit.
UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
    const std::string dir = win16::WindowsDirectoryPath();
    if (dir.size() + 1 > 0xFFFF) return 0;
    // This size counts the terminator; the length returned on success does not.
    if (!lpszSysPath || dir.size() + 1 > cbSysPath) return static_cast<UINT>(dir.size() + 1);
    std::memcpy(lpszSysPath, dir.c_str(), dir.size() + 1);
    return static_cast<UINT>(dir.size());
}
