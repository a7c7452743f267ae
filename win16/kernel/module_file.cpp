// GetModuleFileName over the OS's own answer (module_file_posix.cpp, _win32.cpp).
#include "win16/kernel/module_file.h"

#include <algorithm>
#include <cstring>

#include "win16/kernel/kernel.h"

// Copies the running program's path into the caller's buffer, counting bytes of UTF-8; an empty
// path leaves an empty string, while a null buffer or a non-positive size is left untouched.
int GetModuleFileName(HINSTANCE, LPSTR lpszFilename, int cbFileName) {
    if (!lpszFilename || cbFileName <= 0) return 0;
    const std::string path = win16::ModuleFilePath();
    const std::size_t count = std::min(path.size(), static_cast<std::size_t>(cbFileName - 1));
    std::memcpy(lpszFilename, path.data(), count);
    lpszFilename[count] = '\0';
    return static_cast<int>(count);
}
